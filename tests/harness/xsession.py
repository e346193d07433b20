"""A private X session for end-to-end runs: Xvfb on a free display, openbox as window
manager, the program under test, and real input: pointer and key events through XTEST on a
connection of our own (x_protocol), text typed through xdotool.

Only the Python standard library and command-line tools are used: Xvfb, openbox, xdotool,
xwininfo and xprop (x11-utils), ImageMagick's import, convert and compare.

Every child process is started with a parent-death signal, so Xvfb, openbox and the program
go away with the test even when CTest kills it on a timeout.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from harness.image import Image
from harness.run import Failure, die_with_parent, log, require_tools, wait_for
from harness.x_protocol import XConnection

# Qt's double-click interval on X without a settings daemon.
DOUBLE_CLICK_INTERVAL = 0.4

REQUIRED_TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "convert", "compare")


class Window:
    def __init__(self, wid, title, x, y, width, height, mapped):
        self.id, self.title = wid, title
        self.x, self.y, self.width, self.height, self.mapped = x, y, width, height, mapped

    def __repr__(self):
        return f"<window {self.id:#x} {self.title!r} {self.width}x{self.height}+{self.x}+{self.y}>"


class XSession:
    def __init__(self, name, artifacts, screen="1280x1024x24", env=None):
        require_tools(REQUIRED_TOOLS)
        self.name = name
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        for old in os.listdir(artifacts):
            if old.endswith(".png"):
                os.remove(os.path.join(artifacts, old))
        self.screen_spec = screen
        self.extra_env = env or {}
        self.procs = []
        self.program = None
        self.shot_no = 0
        self.runtime_dir = tempfile.mkdtemp(prefix="orvalle-e2e-")
        self.display = None
        self.xconn = None
        self.picture_conn = None  # where picture_display is another display
        self._screen_size = None

    # -- session ---------------------------------------------------------------------------

    def __enter__(self):
        self._start_xvfb()
        self._start_openbox()
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.display:
            try:
                log(f"picture of the screen at the failure: {self.shot('failure')}")
            except Exception:  # the X server itself may be gone
                pass
        if exc_type is not None:
            self._log_program_threads()
        self.close()
        return False

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen_spec, "-nolisten", "tcp",
             "-br", "-noreset", "+extension", "XTEST"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        self.procs.append(xvfb)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or xvfb.poll() is not None:
                raise Failure("Xvfb did not start")
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        log(f"Xvfb on display {self.display} ({self.screen_spec})")

    def _start_openbox(self):
        box = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=die_with_parent)
        self.procs.append(box)
        wait_for("openbox to manage the screen",
                 lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self._run(
                     ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), timeout=20)

    def env(self):
        env = dict(os.environ)
        for key in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "WAYLAND_DISPLAY"):
            env.pop(key, None)
        # A data folder of the session's own: the programs never see the user's.
        env.update({"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                    "XDG_RUNTIME_DIR": self.runtime_dir,
                    "XDG_DATA_HOME": os.path.join(self.runtime_dir, "data"),
                    "QT_LOGGING_RULES": "qt.multimedia*=false"})
        env.update(self.extra_env)
        return env

    def close(self):
        for conn in (self.xconn, self.picture_conn):
            if conn is not None:
                conn.close()
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def _run(self, argv, check=True, binary=False, display=None):
        env = self.env()
        if display is not None:
            env["DISPLAY"] = display
        result = subprocess.run(argv, env=env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout if binary else result.stdout.decode(errors="replace")

    # -- the program -----------------------------------------------------------------------

    def launch(self, argv, env=None):
        """Starts the program under test, with env added to its environment alone (not to the
        tools' that read the screen)."""
        self.program_log = open(os.path.join(self.artifacts, "program.log"), "w")
        self.program = subprocess.Popen(argv, env={**self.env(), **(env or {})}, stdout=self.program_log,
                                        stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        self.procs.append(self.program)
        log(f"started {os.path.basename(argv[0])} (pid {self.program.pid})")
        return self.program

    def _log_program_threads(self):
        """Where each thread of a program still running waits: a hang shows here."""
        if self.program is None or self.program.poll() is not None:
            return
        tasks = f"/proc/{self.program.pid}/task"
        try:
            for tid in sorted(os.listdir(tasks), key=int):
                def read(name):
                    try:
                        with open(f"{tasks}/{tid}/{name}") as f:
                            return f.read().strip()
                    except OSError:
                        return "?"
                log(f"thread {tid} {read('comm')}: waits in {read('wchan')}, syscall {read('syscall')}")
                stack = read("stack")
                if stack != "?":
                    log("  " + stack.replace("\n", "\n  "))
        except OSError:
            pass

    def wait_exit(self, timeout=10):
        wait_for("the program to end", lambda: self.program.poll() is not None, timeout=timeout)
        return self.program.returncode

    def assert_running(self):
        if self.program.poll() is not None:
            raise Failure(f"the program ended unexpectedly with code {self.program.returncode}")

    # -- windows ---------------------------------------------------------------------------

    def window(self, wid):
        info = self._run(["xwininfo", "-id", str(wid)], check=False)
        if not info:
            return None
        title = re.search(r'Window id: 0x[0-9a-f]+ (?:"(.*)"|\(has no name\))', info)
        num = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        return Window(wid, title.group(1) if title and title.group(1) is not None else "",
                      num("Absolute upper-left X"), num("Absolute upper-left Y"),
                      num("Width"), num("Height"), "IsViewable" in info)

    def visible_windows(self, proc=None):
        """The mapped windows of proc (by default the program under test, which must still
        run)."""
        if proc is None:
            self.assert_running()
            proc = self.program
        out = self._run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)], check=False)
        windows = [self.window(int(w)) for w in out.split()]
        return [w for w in windows if w is not None and w.mapped]

    def wait_new_window(self, what, before):
        """Waits for a visible window of the program whose id is not in before (a set of the
        ids shown earlier) and returns it."""
        return wait_for(what, lambda: next((w for w in self.visible_windows() if w.id not in before),
                                           None))

    def window_ids(self):
        return {w.id for w in self.visible_windows()}

    def wait_visible(self, what, title=None, size=None, timeout=10):
        def find():
            for w in self.visible_windows():
                if (title is None or w.title == title) and (size is None or (w.width, w.height) == size):
                    return w
            return None
        return wait_for(f"{what} to be shown", find, timeout=timeout)

    def wait_hidden(self, what, window, timeout=10):
        wait_for(f"{what} to be hidden",
                 lambda: not (w := self.window(window.id)) or not w.mapped, timeout=timeout)

    def wait_only_visible(self, what, window, timeout=10):
        """Waits until window is the program's one visible window."""
        def only():
            ids = [w.id for w in self.visible_windows()]
            return ids == [window.id]
        wait_for(f"{what} to be the only visible window", only, timeout=timeout)

    def wait_settled(self, what, window, place=None, quiet=0.4, timeout=10):
        """Waits until the window manager is done with the window: mapped, and its geometry
        unchanged for quiet seconds; returns the window as it then stands. Openbox animates a
        restore (the frame slides back from the bottom of the screen for up to 150 ms, only its
        title bar tall) after it has already marked the window restored and active, so a click
        meanwhile lands beside the control it aims at. With place (x, y) given, fails unless
        the window comes to rest there."""
        last, since = None, time.monotonic()

        def resting():
            nonlocal last, since
            w = self.window(window.id)
            now = (w.x, w.y, w.width, w.height) if w and w.mapped else None
            if now != last:
                last, since = now, time.monotonic()
                return None
            return now and time.monotonic() - since >= quiet and w
        settled = wait_for(f"{what} to come to rest", resting, timeout=timeout, interval=0.01)
        if place is not None and (settled.x, settled.y) != tuple(place):
            raise Failure(f"{what} came back at ({settled.x}, {settled.y}), "
                          f"not where it stood at ({place[0]}, {place[1]})")
        return settled

    def net_wm_state(self, window):
        return self._run(["xprop", "-id", str(window.id), "_NET_WM_STATE"], check=False)

    def is_above(self, window):
        return "_NET_WM_STATE_ABOVE" in self.net_wm_state(window)

    def is_iconic(self, window):
        """Whether the window manager has the window minimised (ICCCM's Iconic state)."""
        state = self._run(["xprop", "-id", str(window.id), "WM_STATE"], check=False)
        return "Iconic" in state

    def minimise(self, window, sync=False):
        """Minimises the window through the window manager, as its title bar button does; with
        sync, returns once it is minimised."""
        self._run(["xdotool", "windowminimize", *(["--sync"] if sync else []), str(window.id)])

    def activate(self, window, sync=False):
        """Asks the window manager to activate the window, as Alt+Tab or a task bar does; a
        minimised window is restored. With sync, returns once it is active."""
        self._run(["xdotool", "windowactivate", *(["--sync"] if sync else []), str(window.id)],
                  check=sync)

    def active_window(self):
        out = self._run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out.isdigit() else None

    def size_hints(self, window):
        hints = self._run(["xprop", "-id", str(window.id), "WM_NORMAL_HINTS"], check=False)
        found = lambda key: re.search(key + r" size: (\d+) by (\d+)", hints)
        lo, hi = found("minimum"), found("maximum")
        return (tuple(map(int, lo.groups())) if lo else None, tuple(map(int, hi.groups())) if hi else None)

    def screen_size(self):
        if self._screen_size is None:
            out = self._run(["xwininfo", "-root"])
            self._screen_size = (int(re.search(r"Width: (\d+)", out).group(1)),
                                 int(re.search(r"Height: (\d+)", out).group(1)))
        return self._screen_size

    # -- input -----------------------------------------------------------------------------

    @property
    def input(self):
        """The connection that sends pointer and key events (XTEST), each handled by the
        server when its call returns."""
        return self._connection()

    def move(self, x, y):
        self.input.move(x, y)

    def click_at(self, window, x, y, button=1, park=True):
        """Clicks at client coordinates (x, y) of window, then (unless park is false) moves the
        pointer off every window, so that no hover highlight shows in the next picture."""
        self.input.click(window.x + x, window.y + y, button)
        if park:
            self.park_pointer()

    def frame_extents(self, window):
        out = self._run(["xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS"], check=False)
        found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
        return tuple(map(int, found.groups())) if found else None

    def close_by_title_bar(self, window):
        """Clicks the close button at the right end of the window manager's title bar (openbox
        puts it there in its default layout), whether or not the window has the focus."""
        left, right, top, bottom = wait_for("the window manager's frame", lambda: self.frame_extents(window))
        if top < 10:
            raise Failure(f"{window} has no title bar")
        self.input.click(window.x + window.width + right - top // 2, window.y - top // 2)
        self.park_pointer()

    def press_at(self, window, x, y, button=1):
        self.move(window.x + x, window.y + y)
        self.input.press(button)

    def release(self, button=1):
        self.input.release(button)

    def key(self, *keys):
        """Presses and releases each key or combination in turn: "Return", "shift+F10"."""
        self.input.keys(*keys)

    def type_text(self, text):
        """Types text, which may hold characters that the keyboard map lacks: xdotool maps
        each to a spare key for the moment, as XTEST alone cannot."""
        self._run(["xdotool", "type", "--delay", "120", text])

    def park_pointer(self):
        """Moves the pointer to a corner of the screen, off every window, so that no hover
        highlight shows in the next picture."""
        w, h = self.screen_size()
        self.move(w - 1, h - 1)

    # -- pictures --------------------------------------------------------------------------

    @property
    def picture_display(self):
        """The display whose screen shows the session's windows as the learner sees them."""
        return self.display

    def _connection(self):
        if self.xconn is None:
            self.xconn = XConnection(self.display)
        return self.xconn

    def _pixels(self):
        if self.picture_display == self.display:
            conn = self._connection()
        else:
            if self.picture_conn is None:
                self.picture_conn = XConnection(self.picture_display)
            conn = self.picture_conn
        return conn if conn.reads_pixels else None

    def screen(self):
        conn = self._pixels()
        if conn:
            w, h = self.screen_size()
            return conn.get_image(0, 0, w, h)
        return Image.from_ppm(self._run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                                        binary=True, display=self.picture_display))

    def grab(self, x, y, w, h):
        """A rectangle of the screen, in screen coordinates."""
        conn = self._pixels()
        if conn:
            sw, sh = self.screen_size()
            x0, y0 = max(0, x), max(0, y)
            return conn.get_image(x0, y0, min(sw, x + w) - x0, min(sh, y + h) - y0)
        return self.screen().crop(x, y, w, h)

    def client(self, window):
        return self.grab(window.x, window.y, window.width, window.height)

    def region(self, window, x, y, w, h):
        return self.grab(window.x + x, window.y + y, w, h)

    def shot(self, step, window=None):
        """Keeps a picture of the screen (or of one window's client area) as a test artefact."""
        self.shot_no += 1
        path = os.path.join(self.artifacts, f"{self.shot_no:02d}-{step}.png")
        argv = ["import", "-silent", "-window", "root"]
        if window is not None:
            argv += ["-crop", f"{window.width}x{window.height}+{window.x}+{window.y}", "+repage"]
        self._run(argv + [path], display=self.picture_display)
        return path

    def wait_region_change(self, what, window, rect, before, timeout=10):
        return wait_for(what, lambda: (img := self.region(window, *rect)) != before and img, timeout=timeout)

    def wait_region_equal(self, what, window, rect, expected, timeout=10):
        return wait_for(what, lambda: self.region(window, *rect) == expected, timeout=timeout)

