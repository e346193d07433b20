#!/usr/bin/env python3
"""One running copy per user and display, on a real X server with openbox.

tangora is started and entered; pelomi is started over it. A second tangora ends at once with
code 0, having shown nothing, and the running tangora's browsing window is in front and active;
the same once the browsing window is minimised. A second pelomi brings the chart window back to
the front. Then tangora is killed, as a crash would end it, and a new start is not held back by
what the dead copy left: its start window comes up. Both programs' window class is their plain
name, which the launchers' StartupWMClass names.

Usage: instance_e2e.py <path to tangora> <path to pelomi> <artefact folder>
"""

import os
import re
import signal
import subprocess
import sys
import time

import harness.pelomi as pe
import harness.tangora as te
from harness.run import Failure, die_with_parent, log, run_test, wait_for
from harness.xsession import XSession


def window_class(x, window):
    out = x._run(["xprop", "-id", str(window.id), "WM_CLASS"], check=False)
    return re.findall(r'"([^"]*)"', out)


def start_again(x, exe, what):
    """Starts exe a second time; it must end by itself with code 0, having mapped no window."""
    log(f"starting {what} a second time")
    started = time.monotonic()
    second = subprocess.Popen([exe], env=x.env(), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              preexec_fn=die_with_parent)
    x.procs.append(second)
    try:
        output, _ = second.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure(f"the second {what} is still running after 10 s")
    if second.returncode != 0:
        raise Failure(f"the second {what} ended with code {second.returncode}: {output.decode()}")
    log(f"the second {what} ended after {time.monotonic() - started:.2f} s")


def main(tangora, pelomi, artefacts):
    with XSession("instance", artefacts) as x:
        t = te.Tangora(x)
        start = t.start_window(tangora)
        if window_class(x, start) != ["tangora", "tangora"]:
            raise Failure(f"tangora's window class is {window_class(x, start)}")
        browse = t.enter(start)
        x.wait_only_visible("the browsing window", browse)

        # pelomi over it, active.
        other = subprocess.Popen([pelomi], env=x.env(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        x.procs.append(other)
        chart = wait_for("pelomi's chart window", lambda: next(
            (w for w in x.visible_windows(other) if w.title == pe.TITLE), None))
        if window_class(x, chart) != ["pelomi", "pelomi"]:
            raise Failure(f"pelomi's window class is {window_class(x, chart)}")
        wait_for("pelomi's chart window to be active", lambda: x.active_window() == chart.id)
        x.shot("pelomi-over-tangora")

        start_again(x, tangora, "tangora")
        wait_for("tangora's browsing window to be active", lambda: x.active_window() == browse.id)
        x.wait_only_visible("the browsing window", browse)
        x.shot("tangora-brought-forward")

        x.minimise(browse)
        wait_for("the browsing window to be minimised", lambda: x.is_iconic(browse))
        start_again(x, tangora, "tangora")
        wait_for("the browsing window to be restored and active",
                 lambda: not x.is_iconic(browse) and x.active_window() == browse.id)
        x.wait_only_visible("the browsing window", browse)

        start_again(x, pelomi, "pelomi")
        wait_for("pelomi's chart window to be active again", lambda: x.active_window() == chart.id)
        if [w.id for w in x.visible_windows(other)] != [chart.id]:
            raise Failure("pelomi shows more than its chart window")
        x.shot("pelomi-brought-forward")

        # A crash: nothing tidies up.
        os.kill(x.program.pid, signal.SIGKILL)
        x.program.wait()
        x.launch([tangora])
        start = x.wait_visible("the start window after the crash", title=te.TITLE, size=te.START_SIZE)
        x.shot("restarted-after-crash", start)
        start_again(x, tangora, "tangora")
        x.wait_only_visible("the start window", start)
        x.assert_running()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(*sys.argv[1:])))
