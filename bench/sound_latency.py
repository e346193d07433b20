#!/usr/bin/env python3
"""Sound latency end to end: from an X event to the first sample of the sound in a private
sound server's null sink, for the real programs under Xvfb with openbox.

  - pelomi: a kana of the chart pressed and released (XTEST events); from the release (a
    click plays on release) to the clip's first sample in the sink;
  - tangora: the key S in the browsing window, on a word prepared while it was on show (the
    word shown, 1.5 s given to make it) and on a cold word (the key pressed at once after the
    step that shows the word, so nothing of it was made), to the word's first sample;
  - the reference: a sample written with pacat (a libpulse client, 5 ms buffer, its stream
    already running on silence) at a known moment, measured the same way: the floor that any
    client meets on that server and capture.

How a sample is timed: when the server handed it to the sink's monitor. The monitor is
recorded with parec --latency-msec=20, read by a thread that notes when each read arrives; parec
passes nothing on until it has a 20 ms fragment, which is the capture's own delay, and it is
taken out as follows. PulseAudio's null sink renders one block per fragment (its latency is the
capture's) all at once, so the read that holds a sample arrives as the sample's block is
rendered: reads keep within 0.2 ms of the monitor's sample clock. PipeWire hands the monitor a
cycle at a time (here 1024 samples at 48 kHz, 21.3 ms, its default quantum), which is not a
fragment, so a fragment may be finished only by the cycle after the one its sample was in; the
monitor's own sample clock (time = t0 + index / rate, t0 the earliest of read arrival less
samples read / rate, where the capture's delay is least) tells which cycle: the first read at
or after the sample's time on that clock. What is left is the transport to this script, a
fraction of a millisecond. The reference row shows what the method gives for a sample written
at a known moment: pacat's 5 ms buffer and the server's block or cycle.

A sound's first sample is its first sounding sample (sound_analysis: 2 ms RMS over -42 dBFS),
the first a listener could hear; the table also gives it less the clip's own silent lead, read
from the clip (for tangora, from the WAV file it wrote in its speech folder, the one the sound
is most like), which is the player's own part if it plays the clip from its very start: the
kana clips open with 30 ms of digital silence, tangora's words with about 20 ms. The clip is
found in the recording by its shape, so a click or thump a player puts before it is not taken
for its start. Events are timed as they go out (harness.x_protocol), the server confirming each.

Median and worst of --rounds (20) for each. Prints a Markdown table.

Usage: sound_latency.py --pelomi PATH --tangora PATH [--server pulseaudio|pipewire]...
                        [--rounds N] [--artefacts DIR]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from harness.pelomi import CHART_A, Pelomi
from harness.run import Failure, die_with_parent, log, wait_for
from harness.sound_analysis import RATE, Clip, find_onset, likeness
from harness.sound_server import SERVERS
from harness.tangora import BTN_NEXT, WORD_GAP, Tangora, spoken_files
from harness.x_protocol import keysym
from harness.xsession import XSession

HERE = os.path.dirname(os.path.abspath(__file__))
KANA = os.path.join(HERE, "..", "kana", "clips")
KEY_S = keysym("s")
# The aims of the programs' sound: (which figure, milliseconds), to the first sample heard.
GOALS = {"pelomi": ("median", 15), "prepared": ("median", 15), "cold": ("worst", 100)}


class Clock:
    """When the server handed each recorded sample to the sink's monitor."""

    def __init__(self, recording, server):
        self.recording = recording
        self.server = server

    def time_of(self, index, around, span=5.0):
        with self.recording.lock:
            arrivals = [(t, n) for t, n in self.recording.arrivals if abs(t - around) < span]
        if not arrivals:
            raise Failure("no reads of the recording around the event")
        holding = min((t for t, n in arrivals if n > index), default=None)
        if self.server == "pulseaudio":
            # The null sink renders one block per fragment of the capture (the sink's latency
            # is the capture's), all at once, so the read that holds a sample arrives as its
            # block is rendered.
            return holding
        # PipeWire's cycle (here 1024 samples at 48 kHz, 21.3 ms, its default quantum) is not
        # the capture's fragment (20 ms), so a fragment may be finished only by the cycle
        # after the one the sample was in. The monitor's own sample clock, anchored where
        # the capture's delay is least, tells which: the first read at or after the sample's
        # time on that clock came with the cycle the sample was in.
        on_clock = min(t - n / RATE for t, n in arrivals) + index / RATE
        return min((t for t, _ in arrivals if t >= on_clock - 0.0002), default=holding)


def clip_start(sound, start, clips, timeout):
    """Where the sound of whichever of clips was played since start (the one it is most
    like) begins: (recording index of its first sounding sample, the clip's silent lead in
    samples), or None if none came out. The clip is found by its shape, so a click or thump
    that some players put before it is not taken for its start."""
    found = sound.wait_bursts("the sound", start, 0.02, count=1, timeout=timeout, settle=0.3)
    for burst in found:
        best = max(clips, key=lambda c: likeness(burst, c.at_rate(RATE)))
        reference = best.at_rate(RATE)
        if likeness(burst, reference) >= 0.8:
            at = burst.first
        else:
            # Something else ran straight into the clip: find where the clip begins.
            index, score = find_onset(burst.samples, reference, 0, int(0.2 * RATE))
            if index is None or score < 0.9:
                continue
            at = burst.first - burst.lead + index
        return at, round(best.first * RATE / best.rate)
    return None


def timed(sound, clock, start, clips, event, timeout, what, times):
    """Notes the time from event to the first sound of the clip played and to the clip's
    first sample (its first sound less its silent lead), or a miss."""
    found = clip_start(sound, start, clips, timeout)
    if found is None:
        log(f"{what}: no sound")
        times.append(None)
    else:
        at, lead = found
        heard = clock.time_of(at, event) - event
        times.append((heard, heard - lead / RATE))


class SilenceFeed:
    """pacat's input: silence at the stream's own pace, 2 ms at a time, so that its buffer
    stays short and never runs dry; a click goes in in place of the next silence."""

    STEP = 0.002

    def __init__(self, pacat):
        self.pacat = pacat
        self.lock = threading.Lock()
        self.click = None
        self.written = None
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._feed, daemon=True)
        self.thread.start()

    def _feed(self):
        silence = bytes(2 * int(self.STEP * RATE))
        started = time.monotonic()
        k = 0
        while not self.stop.is_set():
            with self.lock:
                data, self.click = self.click or silence, None
                if data is not silence:
                    self.written = time.monotonic()
            try:
                self.pacat.stdin.write(data)
                self.pacat.stdin.flush()
            except BrokenPipeError:
                return
            k += 1
            time.sleep(max(0.0, started + k * self.STEP - time.monotonic()))

    def write_click(self, click):
        """Hands the click on and returns the moment it was written to pacat."""
        with self.lock:
            self.written = None
            self.click = click
        return wait_for("the click to be written", lambda: self.written)

    def close(self):
        self.stop.set()
        self.thread.join(timeout=2)
        self.pacat.stdin.close()


def reference(sound, clock, rounds):
    pacat = subprocess.Popen(["pacat", "--playback", "--raw", "--format=s16le", f"--rate={RATE}",
                              "--channels=1", "--latency-msec=5"],
                             stdin=subprocess.PIPE, env=sound.env, preexec_fn=die_with_parent)
    feed = SilenceFeed(pacat)
    # 4 ms of a square wave at -6 dBFS.
    click = (b"\xff\x3f" * 11 + b"\x01\xc0" * 11) * 4
    times = []
    try:
        time.sleep(1)
        for _ in range(rounds):
            start = sound.size()
            written = feed.write_click(click)
            time.sleep(0.2)  # the reader thread alone while the click comes in
            found = sound.wait_bursts("the click", start, 0.01, count=1, timeout=5, settle=0.1)
            if found:
                heard = clock.time_of(found[0].first, written) - written
                times.append((heard, heard))
            else:
                times.append(None)
            time.sleep(0.2)
    finally:
        feed.close()
        pacat.terminate()
        pacat.wait()
    return times


def pelomi(exe, sound, clock, x, rounds):
    window = Pelomi.start(x, exe).window
    xi = x.input
    time.sleep(2)
    ax, ay, aw, ah = CHART_A
    clip = Clip(os.path.join(KANA, "sounds", "A.wav"))
    times = []
    w, h = x.screen_size()
    for _ in range(rounds):
        start = sound.size()
        xi.move(window.x + ax + aw // 2, window.y + ay + ah // 2)
        xi.press()
        time.sleep(0.03)
        released = xi.release()
        xi.move(w - 1, h - 1)
        time.sleep(0.4)
        timed(sound, clock, start, [clip], released, 3, "a click on あ", times)
        time.sleep(0.5)
    x.program.terminate()
    x.program.wait()
    return times


def tangora(exe, sound, clock, x, tmp, rounds):
    t = Tangora(x)
    browse = t.enter(t.start_window(exe))
    t.first_word(browse)
    xi = x.input
    next_button = (browse.x + BTN_NEXT[0], browse.y + BTN_NEXT[1])

    def speak(step, prepare, what, times):
        """S on the next word, after prepare seconds, timed into times."""
        if step:
            xi.click(*next_button, hold=0.01)
            time.sleep(prepare)
        start = sound.size()
        pressed = xi.key_press(KEY_S)
        xi.key_release(KEY_S)
        time.sleep(0.6)
        sound.wait_bursts("a word", start, WORD_GAP, count=1, timeout=15, settle=0.3)
        clips = [Clip(f) for f in spoken_files(tmp)]
        timed(sound, clock, start, clips, pressed, 1, what, times)

    speak(False, 0, "the first word", [])  # speech in use: the word on show is now prepared
    time.sleep(1)
    prepared, cold = [], []
    for _ in range(rounds):
        speak(True, 1.5, "S on a prepared word", prepared)
        time.sleep(0.5)
    for _ in range(rounds):
        speak(True, 0, "S on a cold word", cold)
        time.sleep(0.5)
    x.program.terminate()
    x.program.wait()
    return prepared, cold


def measure(server, args):
    artefacts = os.path.join(args.artefacts, server)
    os.makedirs(artefacts, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="tangora-latency-")
    rows = {}
    try:
        with SERVERS[server](artefacts) as sound:
            sound.start()
            clock = Clock(sound.recording, server)
            sound.quiet(0.5)
            rows["reference"] = reference(sound, clock, args.rounds)
            log(f"{server}: reference done")
            with XSession("pelomi-latency", os.path.join(artefacts, "pelomi"),
                          env=sound.client_env()) as x:
                rows["pelomi"] = pelomi(args.pelomi, sound, clock, x, args.rounds)
            log(f"{server}: pelomi done")
            with XSession("tangora-latency", os.path.join(artefacts, "tangora"),
                          env={**sound.client_env(), "TMPDIR": tmp}) as x:
                rows["prepared"], rows["cold"] = tangora(args.tangora, sound, clock, x, x.runtime_dir,
                                                         args.rounds)
            log(f"{server}: tangora done")
            with sound.recording.lock:
                (t1, n1), (t2, n2) = sound.recording.arrivals[1], sound.recording.arrivals[-1]
            log(f"{server}: {n2 - n1} samples recorded in {(t2 - t1) * RATE:.0f} samples' time")
    finally:
        subprocess.run(["rm", "-rf", tmp])
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pelomi", required=True)
    parser.add_argument("--tangora", required=True)
    parser.add_argument("--server", action="append", choices=sorted(SERVERS))
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--artefacts", default=tempfile.gettempdir() + "/orvalle-sound-latency")
    args = parser.parse_args()
    servers = args.server or ["pulseaudio"]
    # The harness logs on standard output; the table alone goes there.
    table, sys.stdout = sys.stdout, sys.stderr
    results = {}
    for server in servers:
        try:
            results[server] = measure(server, args)
        except Failure as failure:
            print(f"sound latency on {server} not measured: {failure}", file=sys.stderr)
    os.makedirs(args.artefacts, exist_ok=True)
    with open(os.path.join(args.artefacts, "latency.json"), "w") as f:
        json.dump(results, f, indent=1)  # every round's figures, in seconds
    what = {"reference": "pacat (5 ms buffer): a sample written",
            "pelomi": "pelomi: release on あ",
            "prepared": "tangora: key S on a prepared word",
            "cold": "tangora: key S on a cold word"}
    out = []
    out.append(f"End to end to the first sample of the sound in the sink (its first sounding "
               f"sample), and the same less the clip's own silent lead (30 ms for the kana, "
               f"about 20 ms for tangora's words), median (worst) of {args.rounds}:")
    out.append("")
    out.append("| what | " + " | ".join(f"{s} | {s}, less the lead" for s in servers) + " |")
    out.append("|---" * (2 * len(servers) + 1) + "|")
    missed = []
    for key, text in what.items():
        cells = []
        for server in servers:
            values = results.get(server, {}).get(key) or []
            heard = [v for v in values if v is not None]
            silent = (f", {len(values) - len(heard)} of {len(values)} silent"
                      if len(heard) < len(values) else "")
            for part in (0, 1):
                if not heard:
                    cells.append("not measured" if not values else "all silent")
                    continue
                times = [v[part] * 1000 for v in heard]
                median, worst = statistics.median(times), max(times)
                cells.append(f"{median:.0f} ms ({worst:.0f} ms){silent}")
                goal = GOALS.get(key)
                if part == 0 and goal:
                    figure = worst if goal[0] == "worst" else median
                    if figure > goal[1] or silent:
                        missed.append(f"{text} on {server}: {goal[0]} {figure:.0f} ms, goal "
                                      f"{goal[1]} ms{silent}")
        out.append(f"| {text} | " + " | ".join(cells) + " |")
    out.append("")
    out.append("Goals held." if not missed else
               "Goals missed: " + "; ".join(missed) + ".")
    print("\n".join(out), file=table)
    return 0 if results else 1


if __name__ == "__main__":
    sys.exit(main())
