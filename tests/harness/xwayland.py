"""An X server that runs on a Wayland compositor, as on a Wayland desktop: weston draws its
output into a window of a private Xvfb (its X11 back end, which also gives it a seat, so that
input reaches it), and starts Xwayland for X clients. Windows, their properties and XTEST input
are Xwayland's; pictures are read from the outer Xvfb, where weston shows what it composed.

Needs weston and xwayland besides the tools of xsession.
"""

import os
import re
import subprocess

from harness.run import Failure, die_with_parent, log, require_tools, wait_for
from harness.xsession import XSession

WAYLAND_SOCKET = "orvalle-e2e-wayland"


class XwaylandSession(XSession):
    def __init__(self, name, artifacts, screen="1280x1024x24", env=None):
        require_tools(("weston", "Xwayland"))
        super().__init__(name, artifacts, screen=screen, env=env)
        self.outer_display = None

    def __enter__(self):
        self._start_xvfb()
        self.outer_display = self.display
        self._start_weston()
        log(f"weston on {self.outer_display}, Xwayland on {self.display}")
        return self

    def _start_weston(self):
        width, height = self.screen_spec.split("x")[:2]
        weston_log = os.path.join(self.artifacts, "weston.log")
        # weston adds to its log: the display it names must be this run's.
        if os.path.exists(weston_log):
            os.remove(weston_log)
        env = {**self.env(), "DISPLAY": self.outer_display}
        env.pop("WAYLAND_DISPLAY", None)
        weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--no-config",
             f"--width={width}", f"--height={height}", f"--socket={WAYLAND_SOCKET}",
             f"--log={weston_log}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.procs.append(weston)

        def listening():
            if weston.poll() is not None:
                raise Failure(f"weston ended (exit {weston.returncode}); see {weston_log}")
            try:
                with open(weston_log) as f:
                    found = re.search(r"xserver listening on display (:\d+)", f.read())
            except FileNotFoundError:
                return None
            return found and found.group(1)

        # Logged once weston listens on the display's sockets.
        self.display = wait_for("weston to offer an X display", listening, timeout=20)
        # Xwayland starts with its first client.
        wait_for("Xwayland to answer", lambda: subprocess.run(
            ["xwininfo", "-root"], env=self.env(), capture_output=True).returncode == 0, timeout=20)

    def env(self):
        env = super().env()
        env["WAYLAND_DISPLAY"] = WAYLAND_SOCKET
        return env

    def screen_size(self):
        width, height = self.screen_spec.split("x")[:2]
        return int(width), int(height)

    @property
    def picture_display(self):
        """What weston shows in the outer Xvfb, whose screen is its output."""
        return self.outer_display
