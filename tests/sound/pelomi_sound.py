#!/usr/bin/env python3
"""pelomi makes sound on a real sound server, however late the server comes or often it
restarts.

The test starts its own PulseAudio server in a private folder, with a null sink and nothing
else (so it never touches a desktop's server), and its own Xvfb with openbox; it runs the real
pelomi against that server, records the null sink's monitor with parec, clicks, and checks that
each click is followed by sound well above the recording's noise floor. Every process it starts
ends with it, however it ends. Scenarios:

  clicks           the server is there from the start: a click on あ plays its clip, a wrong
                   drill answer sounds its tones; a double click is one click, on あ and on a
                   drill's right answer.
  late-server      pelomi starts before the server (as at login): clicks without a server play
                   nothing and start no storm of sound helpers; once the server is up, clicks
                   1, 5 and 20 seconds later play.
  server-restarts  the server stops and comes back 20 seconds later, then again at once: the
                   next click plays each time. pelomi killed, its sound helper ends too.

Usage: pelomi_sound.py <path to pelomi> <artefact folder> [scenario]
"""

import array
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from pelomi_e2e import (ANSWER_BOX, CHART_A, COUNTER, DRILL, KANA, LEFT, SIZE, TITLE, Pelomi,  # noqa: E402
                        Reader, answer_places)
from xsession import Failure, XSession, _die_with_parent, log, run_test, wait_for  # noqa: E402

RATE = 22050                  # what the recording is made at (mono, 16-bit)
BLOCK = RATE // 50            # 20 ms
SINK = "orvalle_test"
SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "kana", "sounds")
# A clip peaks at -6 dBFS; a block this loud (about -50 dBFS) is sound, not the floor.
MIN_SOUND_RMS = 100


class SoundServer:
    """A private PulseAudio server with one null sink, and a recording of that sink. It can be
    started late, stopped and started again at the same place; the recording goes on in one
    file across restarts."""

    def __init__(self, artefacts):
        self.artefacts = artefacts
        self.folder = tempfile.mkdtemp(prefix="orvalle-sound-")
        self.socket = os.path.join(self.folder, "native")
        self.procs = []
        self.file = None
        self.recording = os.path.join(self.folder, "monitor.raw")
        open(self.recording, "wb").close()
        open(os.path.join(self.artefacts, "pulseaudio.log"), "w").close()
        runtime = os.path.join(self.folder, "run")
        os.makedirs(runtime, mode=0o700)
        home = os.path.join(self.folder, "home")
        os.makedirs(home)
        client_conf = os.path.join(self.folder, "client.conf")
        with open(client_conf, "w") as f:
            f.write("autospawn = no\n")  # a client never starts a server of its own
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update({"HOME": home, "XDG_RUNTIME_DIR": runtime,
                         "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                         "PULSE_RUNTIME_PATH": os.path.join(runtime, "pulse"),
                         "PULSE_STATE_PATH": os.path.join(self.folder, "state"),
                         "PULSE_SERVER": "unix:" + self.socket,
                         "PULSE_CLIENTCONFIG": client_conf})

    def client_env(self):
        """What a client of this server needs (the X session adds it to the program's)."""
        return {k: self.env[k] for k in ("PULSE_SERVER", "PULSE_CLIENTCONFIG")}

    def __enter__(self):
        return self

    def start(self):
        server_log = open(os.path.join(self.artefacts, "pulseaudio.log"), "a")
        self.procs.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr",
             "-L", f"module-null-sink sink_name={SINK} rate={RATE} channels=1",
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=self.env, stdout=server_log, stderr=subprocess.STDOUT, preexec_fn=_die_with_parent))
        wait_for("the sound server to answer", self._answers, timeout=20, interval=0.2)
        log(f"PulseAudio on {self.socket}")
        self.file = open(self.recording, "ab")
        begun = self.size()
        self.procs.append(subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--format=s16le", f"--rate={RATE}", "--channels=1",
             "--raw", "--latency-msec=20"],
            env=self.env, stdout=self.file, stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent))
        wait_for("the recording to start", lambda: self.size() > begun, timeout=10)

    def _answers(self):
        if self.procs[0].poll() is not None:
            raise Failure("pulseaudio ended at start (see pulseaudio.log)")
        return subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                              timeout=10).returncode == 0

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
        for proc in reversed(self.procs):
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        self.procs = []
        if self.file:
            self.file.close()
            self.file = None
        # The recording ends on a whole sample, so that the next one starts on one.
        if self.size() % 2:
            with open(self.recording, "ab") as f:
                f.write(b"\0")
        log("PulseAudio stopped")

    def __exit__(self, *exc):
        self.stop()
        shutil.copyfile(self.recording, os.path.join(self.artefacts, "monitor.raw"))
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def size(self):
        return os.path.getsize(self.recording)

    def blocks(self, start):
        """RMS of each 20 ms block recorded since byte offset start."""
        with open(self.recording, "rb") as f:
            f.seek(start - start % 2)
            samples = array.array("h", f.read())
        if sys.byteorder != "little":
            samples.byteswap()
        return [math.sqrt(sum(v * v for v in samples[i:i + BLOCK]) / BLOCK)
                for i in range(0, len(samples) - BLOCK + 1, BLOCK)]

    def floor(self, seconds=0.5):
        """The RMS of the loudest block of a quiet stretch, recorded now."""
        start = self.size()
        wait_for("a quiet stretch to be recorded", lambda: self.size() - start >= seconds * RATE * 2)
        return max(self.blocks(start), default=0.0)

    def expect_sound(self, what, start, floor, timeout=5):
        """Waits until the recording since start holds sound well above the floor; returns the
        sound's length in seconds."""
        threshold = max(MIN_SOUND_RMS, 10 * floor)

        def loud():
            blocks = self.blocks(start)
            loud_blocks = [k for k, rms in enumerate(blocks) if rms > threshold]
            # Wait for the sound to end, to know its length.
            if loud_blocks and len(blocks) - loud_blocks[-1] > 10:
                return (loud_blocks[-1] - loud_blocks[0] + 1) * BLOCK / RATE, max(blocks)
            return None
        try:
            length, peak = wait_for(f"sound after {what}", loud, timeout=timeout)
        except Failure:
            raise Failure(f"no sound after {what}: the loudest 20 ms had RMS "
                          f"{max(self.blocks(start), default=0):.0f}, want over {threshold:.0f}")
        log(f"{what}: {length:.2f} s of sound, loudest 20 ms at RMS {peak:.0f} "
            f"(floor {floor:.0f})")
        return length


def clip_length(name):
    """Seconds from the first to the last sounding sample of a clip."""
    with wave.open(os.path.join(SOUNDS, name + ".wav"), "rb") as w:
        data = w.readframes(w.getnframes())
    sounding = [k for k, b in enumerate(data) if b != 128]
    return (sounding[-1] - sounding[0]) / RATE


# Qt's double-click interval on X without a settings daemon is 400 ms.
DOUBLE_CLICK_INTERVAL = 0.4


def double_click(x, window, cx, cy):
    # A press within the interval of a press before it on the same label would make these two
    # the second and third clicks of one series, which sounds nothing: the click before may have
    # been pressed only some 430 ms before, its clip and the silence after it included.
    time.sleep(DOUBLE_CLICK_INTERVAL)
    x.move(window.x + cx, window.y + cy)
    x._run(["xdotool", "click", "--repeat", "2", "--delay", "120", "1"])
    x.park_pointer()


HELPER = "pelomi-sound"
CONNECT_FAILED = "pa_context_connect() failed"


def children(pid, name):
    """The live processes called name whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        comm = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        if comm == name and int(fields[1]) == pid and fields[0] != "Z":
            found.append(int(entry))
    return found


def helpers(pid):
    """The sound helpers that pelomi (pid) runs now."""
    return children(pid, HELPER)


def helper_attempts(artefacts):
    """How many sound helpers have tried to reach a server that was not there: each says so
    once on pelomi's error output, which pelomi passes on."""
    with open(os.path.join(artefacts, "program.log"), errors="replace") as f:
        return f.read().count(CONNECT_FAILED)


def start_pelomi(x, exe):
    x.launch([exe])
    window = x.wait_visible("the chart window", title=TITLE, size=SIZE)
    wait_for("the charts to be painted", lambda: len(x.client(window).colours()) > 16)
    x.park_pointer()
    return window, Pelomi(x, window)


def click_a(p, what):
    ax, ay, aw, ah = CHART_A
    p.flash_click(what, ax + aw // 2, ay + ah // 2, aw, ah)


def clicks(exe, artefacts, sound, x):
    """The server is there from the start."""
    reader = Reader()
    sound.start()
    window, p = start_pelomi(x, exe)
    # The sound helper (and Qt Multimedia with it) comes in once the charts are drawn.
    wait_for("the sound helper to run", lambda: helpers(x.program.pid))
    floor = sound.floor()

    # あ of the chart plays its clip.
    ax, ay, aw, ah = CHART_A
    start = sound.size()
    click_a(p, "あ of the chart")
    sound.expect_sound("a click on あ", start, floor)

    # A double click plays it once: a second start, at the second click, would sound on
    # past the clip's end.
    start = sound.size()
    double_click(x, window, ax + aw // 2, ay + ah // 2)
    length = sound.expect_sound("a double click on あ", start, floor)
    if length > clip_length("A") + 0.08:
        raise Failure(f"a double click on あ sounded for {length:.2f} s, longer than its clip")

    # A wrong answer in the hiragana drill sounds its tones.
    p.open_overlay("drill", LEFT)
    kana = wait_for("the drill's kana", lambda: (k := p.region(LEFT, KANA)) and
                    k.count(lambda r, g, b: r + g + b < 200) > 1500 and k)
    number = reader.kana(kana, katakana=False)
    wrong = number % 71 + 1
    log(f"the drill shows {DRILL[number - 1][0]}; answering {DRILL[wrong - 1][2]}")
    floor = max(floor, sound.floor())
    ax, ay = answer_places()[wrong]
    start = sound.size()
    p.flash_click(f"the wrong answer {DRILL[wrong - 1][2]}", LEFT[0] + ANSWER_BOX[0] + ax,
                  LEFT[1] + ANSWER_BOX[1] + ay)
    length = sound.expect_sound("a wrong answer", start, floor)
    if p.region(LEFT, KANA) != kana:
        raise Failure("the wrong answer changed the drill's kana")
    # Three short tones with gaps: not one click of sound, and less than half a second.
    if not 0.25 <= length <= 0.6:
        raise Failure(f"the wrong answer sounded for {length:.2f} s, want its tones (about 0.4 s)")
    x.shot("wrong-answer", window)

    # A double click on the right answer is one answer: its clip and a new kana, and no
    # tones after it for a second press judged against the next kana.
    ax, ay = answer_places()[number]
    start = sound.size()
    double_click(x, window, LEFT[0] + ANSWER_BOX[0] + ax, LEFT[1] + ANSWER_BOX[1] + ay)
    wait_for("a new drill item after the right answer",
             lambda: p.region(LEFT, KANA) != kana or reader.number(p.region(LEFT, COUNTER)) == 0)
    length = sound.expect_sound("a double click on the right answer", start, floor)
    sound.floor()  # nothing more comes
    length_after = sound.expect_sound("the same stretch, later", start, floor)
    if length_after != length or length > 0.45:
        raise Failure(f"a double click on the right answer sounded for {length_after:.2f} s: "
                      "more than its clip")

    pid = x.program.pid
    x.close_by_title_bar(window)
    if x.wait_exit() != 0:
        raise Failure(f"pelomi ended with exit code {x.program.returncode}")
    wait_for("the sound helper to end with pelomi", lambda: not helpers(pid), timeout=5)


def late_server(exe, artefacts, sound, x):
    """pelomi starts before the server."""
    window, p = start_pelomi(x, exe)
    wait_for("a sound helper to find no server", lambda: helper_attempts(artefacts) >= 1)
    wait_for("that helper to end", lambda: not helpers(x.program.pid))

    # Without a server, clicks are silent and each tries again, but not every click starts a
    # helper, and none starts without a click. The clicks go to あ and い in turn: quick
    # clicks on one label would be one double click.
    ax, ay, aw, ah = CHART_A
    began = time.monotonic()
    for k in range(12):
        x.move(window.x + ax + aw // 2 + 40 * (k % 2), window.y + ay + ah // 2)
        x._run(["xdotool", "click", "1"])
        time.sleep(0.1)
    x.park_pointer()
    clicking = time.monotonic() - began
    time.sleep(3)
    attempts = helper_attempts(artefacts)
    log(f"{attempts} sound helpers tried in all; 12 clicks in {clicking:.1f} s")
    if attempts > 2 + math.ceil(clicking):
        raise Failure(f"{attempts} sound helpers were started for 12 clicks in {clicking:.1f} s")
    time.sleep(2)
    if helper_attempts(artefacts) != attempts or helpers(x.program.pid):
        raise Failure("sound helpers were started without a click")
    click_a(p, "あ without a server")  # the window takes clicks as ever
    x.assert_running()

    sound.start()
    up = time.monotonic()
    floor = sound.floor(0.3)
    for delay in (1, 5, 20):
        time.sleep(max(0.0, up + delay - time.monotonic()))
        start = sound.size()
        click_a(p, f"あ {delay} s after the server came")
        sound.expect_sound(f"a click {delay} s after the server came", start, floor, timeout=10)


def server_restarts(exe, artefacts, sound, x):
    """The server goes away and comes back."""
    sound.start()
    window, p = start_pelomi(x, exe)
    wait_for("the sound helper to run", lambda: helpers(x.program.pid))
    floor = sound.floor(0.3)
    start = sound.size()
    click_a(p, "あ")
    sound.expect_sound("a click on あ", start, floor)

    for outage in (20, 0):
        sound.stop()
        time.sleep(outage)
        sound.start()
        time.sleep(1)
        start = sound.size()
        click_a(p, f"あ after a server restart ({outage} s away)")
        sound.expect_sound(f"a click after the server was {outage} s away", start, floor,
                           timeout=10)

    # pelomi killed outright: its helper notices its input end and goes too.
    pid = x.program.pid
    running = helpers(pid)
    if not running:
        raise Failure("no sound helper runs while the server is there")
    os.kill(pid, signal.SIGKILL)
    x.program.wait()
    wait_for("the sound helper to end with pelomi",
             lambda: not any(os.path.exists(f"/proc/{h}/stat") and
                             open(f"/proc/{h}/stat").read().split()[2] != "Z" for h in running),
             timeout=5)


SCENARIOS = {"clicks": clicks, "late-server": late_server, "server-restarts": server_restarts}


def main(exe, artefacts, scenario):
    missing = [t for t in ("pulseaudio", "pactl", "parec") if shutil.which(t) is None]
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/deps.sh installs them)")
        sys.exit(1)
    os.makedirs(artefacts, exist_ok=True)
    with SoundServer(artefacts) as sound, \
            XSession("pelomi-sound", artefacts, env=sound.client_env()) as x:
        SCENARIOS[scenario](exe, artefacts, sound, x)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] not in SCENARIOS):
        sys.exit(__doc__)
    scenario = sys.argv[3] if len(sys.argv) == 4 else "clicks"
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2], scenario)))
