"""A private X session for end-to-end runs: Xvfb on a free display, openbox as window
manager, the program under test, and real input through xdotool.

Only the Python standard library and command-line tools are used: Xvfb, openbox, xdotool,
xwininfo and xprop (x11-utils), ImageMagick's import, convert and compare.

Every child process is started with a parent-death signal, so Xvfb, openbox and the program
go away with the test even when CTest kills it on a timeout.
"""

import ctypes
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

REQUIRED_TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "convert", "compare")


class Failure(Exception):
    pass


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def check_tools():
    missing = [t for t in REQUIRED_TOOLS if shutil.which(t) is None]
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/deps.sh installs them)")
        sys.exit(1)


def _die_with_parent():
    # PR_SET_PDEATHSIG = 1: the child gets SIGTERM when this test process ends, however it ends.
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)
    except OSError:
        pass
    os.setsid()


def wait_for(what, condition, timeout=10.0, interval=0.05):
    """Polls condition() until it returns a true value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = condition()
        if last:
            return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for: {what}")
        time.sleep(interval)


class Image:
    """An RGB picture read from a binary PPM."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected picture format from ImageMagick")
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos + 1:pos + 1 + width * height * 3]
        return Image(width, height, data)

    def crop(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        rows = [self.data[(yy * self.width + x0) * 3:(yy * self.width + x1) * 3] for yy in range(y0, y1)]
        return Image(x1 - x0, y1 - y0, b"".join(rows))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, predicate):
        d = self.data
        return sum(1 for i in range(0, len(d), 3) if predicate(d[i], d[i + 1], d[i + 2]))

    def colours(self):
        d = self.data
        return {d[i:i + 3] for i in range(0, len(d), 3)}

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)

    def looks_like(self, other, tolerance=24):
        """Equal but for antialiasing: no colour channel differs by more than tolerance."""
        if (self.width, self.height) != (other.width, other.height):
            return False
        if self.data == other.data:
            return True
        return all(abs(a - b) <= tolerance for a, b in zip(self.data, other.data))

    def differing_fraction(self, other):
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        a, b = self.data, other.data
        n = self.width * self.height
        diff = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return diff / n if n else 0.0


def is_red(r, g, b):
    return r > 200 and g < 80 and b < 80


class XConnection:
    """Just enough of the X protocol to read the screen's pixels (GetImage), far faster than
    starting ImageMagick for every picture. Xvfb here runs without access control on its
    local socket."""

    def __init__(self, display):
        number = int(display.lstrip(":").split(".")[0])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise Failure("the X server refused the connection")
        setup = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        # After the 8-byte head: release(4) id-base(4) id-mask(4) motion-buffer(4)
        # vendor-length(2) max-request(2) screens(1) formats(1) image-byte-order(1) ... = 32 bytes,
        # then the vendor string, the pixmap formats (8 bytes each) and the screens.
        vendor_len, = struct.unpack_from("<H", setup, 16)
        formats, image_order = setup[21], setup[22]
        pos = 32 + (vendor_len + 3) // 4 * 4
        bpp = {}
        for _ in range(formats):
            depth, bits = setup[pos], setup[pos + 1]
            bpp[depth] = bits
            pos += 8
        self.root, = struct.unpack_from("<I", setup, pos)
        root_depth = setup[pos + 38]
        self.ok = image_order == 0 and bpp.get(root_depth) == 32 and root_depth == 24

    def _read(self, n):
        chunks, got = [], 0
        while got < n:
            chunk = self.sock.recv(min(n - got, 1 << 20))
            if not chunk:
                raise Failure("the X server closed the connection")
            chunks.append(chunk)
            got += len(chunk)
        return b"".join(chunks)

    def get_image(self, x, y, w, h):
        # GetImage: opcode 73, format ZPixmap (2), request length 5 words.
        self.sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, x, y, w, h, 0xFFFFFFFF))
        while True:
            reply = self._read(32)
            if reply[0] == 1:
                break
            if reply[0] == 0:
                raise Failure(f"GetImage {w}x{h}+{x}+{y} failed (X error {reply[1]})")
            # An event that every client gets (MappingNotify when xdotool remaps a key): skip it.
        data = self._read(struct.unpack_from("<I", reply, 4)[0] * 4)
        rgb = bytearray(w * h * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return Image(w, h, bytes(rgb))

    def close(self):
        self.sock.close()


class Window:
    def __init__(self, wid, title, x, y, width, height, mapped):
        self.id, self.title = wid, title
        self.x, self.y, self.width, self.height, self.mapped = x, y, width, height, mapped

    def __repr__(self):
        return f"<window {self.id:#x} {self.title!r} {self.width}x{self.height}+{self.x}+{self.y}>"


class XSession:
    def __init__(self, name, artifacts, screen="1280x1024x24", env=None):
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
            preexec_fn=_die_with_parent)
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
                               preexec_fn=_die_with_parent)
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
        if self.xconn is not None:
            self.xconn.close()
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

    def _run(self, argv, check=True, binary=False):
        result = subprocess.run(argv, env=self.env(), capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout if binary else result.stdout.decode(errors="replace")

    # -- the program -----------------------------------------------------------------------

    def launch(self, argv, env=None):
        """Starts the program under test, with env added to its environment alone (not to the
        tools' that read the screen)."""
        self.program_log = open(os.path.join(self.artifacts, "program.log"), "w")
        self.program = subprocess.Popen(argv, env={**self.env(), **(env or {})}, stdout=self.program_log,
                                        stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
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

    def visible_windows(self):
        self.assert_running()
        out = self._run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.pid)],
                        check=False)
        windows = [self.window(int(w)) for w in out.split()]
        return [w for w in windows if w is not None and w.mapped]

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

    def minimise(self, window):
        """Minimises the window through the window manager, as its title bar button does."""
        self._run(["xdotool", "windowminimize", str(window.id)])

    def activate(self, window):
        """Asks the window manager to activate the window, as Alt+Tab or a task bar does; a
        minimised window is restored."""
        self._run(["xdotool", "windowactivate", str(window.id)], check=False)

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

    def move(self, x, y):
        self._run(["xdotool", "mousemove", "--sync", str(x), str(y)])

    def click_at(self, window, x, y, button=1, park=True):
        """Clicks at client coordinates (x, y) of window, then (unless park is false) moves the
        pointer off every window, so that no hover highlight shows in the next picture."""
        self.move(window.x + x, window.y + y)
        self._run(["xdotool", "click", str(button)])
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
        self.move(window.x + window.width + right - top // 2, window.y - top // 2)
        self._run(["xdotool", "click", "1"])
        self.park_pointer()

    def press_at(self, window, x, y, button=1):
        self.move(window.x + x, window.y + y)
        self._run(["xdotool", "mousedown", str(button)])

    def release(self, button=1):
        self._run(["xdotool", "mouseup", str(button)])

    def key(self, *keys):
        self._run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys])

    def type_text(self, text):
        self._run(["xdotool", "type", "--delay", "120", text])

    def park_pointer(self):
        """Moves the pointer to a corner of the screen, off every window, so that no hover
        highlight shows in the next picture."""
        w, h = self.screen_size()
        self.move(w - 1, h - 1)

    # -- pictures --------------------------------------------------------------------------

    def _pixels(self):
        if self.xconn is None:
            self.xconn = XConnection(self.display)
        return self.xconn if self.xconn.ok else None

    def screen(self):
        conn = self._pixels()
        if conn:
            w, h = self.screen_size()
            return conn.get_image(0, 0, w, h)
        return Image.from_ppm(self._run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                                        binary=True))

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
        self._run(argv + [path])
        return path

    def wait_region_change(self, what, window, rect, before, timeout=10):
        return wait_for(what, lambda: (img := self.region(window, *rect)) != before and img, timeout=timeout)

    def wait_region_equal(self, what, window, rect, expected, timeout=10):
        return wait_for(what, lambda: self.region(window, *rect) == expected, timeout=timeout)


def run_test(body):
    """Runs body() and turns the outcome into an exit code: 0 passed, 1 failed."""
    check_tools()
    started = time.monotonic()
    try:
        body()
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0
