"""How a test script runs: its failures, its log, waiting for a condition, the tools it needs,
and child processes that end with it."""

import ctypes
import os
import shutil
import signal
import sys
import time


class Failure(Exception):
    pass


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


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


def die_with_parent():
    """For preexec_fn: the child gets SIGTERM when this test process ends, however it ends
    (even killed by CTest on a timeout), and is the leader of a process group of its own."""
    # PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)
    except OSError:
        pass
    os.setsid()


def require_tools(tools):
    """Ends the script with code 1 unless every one of tools is on the PATH."""
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/deps.sh installs them)")
        sys.exit(1)


def run_test(body, tools=()):
    """Runs body() and turns the outcome into an exit code: 0 passed, 1 failed."""
    require_tools(tools)
    started = time.monotonic()
    try:
        body()
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0
