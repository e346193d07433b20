#!/usr/bin/env python3
"""pelomi plays every click whole, every time, on a real sound server, however late the
server comes or often it restarts.

The test starts its own sound server (PulseAudio, or PipeWire with its pulse server) in a
private folder with a null sink and nothing else, so it never touches a desktop's server, and
its own Xvfb with openbox; it runs the real pelomi against that server, records the null
sink's monitor, clicks with XTEST events at set spacings, and splits the recording into
bursts of sound (harness.sound_analysis): each play must be one burst at least 95 % as long
as the clip's own sounding length, and of the clip's shape. harness_check.py shows that paplay's
plays of the same clips come out whole on both servers. Scenarios:

  repeats-slow     あ clicked 12 times, 1.5 s apart: 12 whole plays of its clip.
  repeats-fast     the same clip 12 times 0.3 s apart, by あ and ア in turn (two quick clicks
                   on one label are a double click): 12 whole plays.
  first-plays      in a fresh pelomi, the first play of a syllable and of two words, whole.
  wrong-answers    a wrong drill answer given 10 times: 10 whole wrong-answer signals, and
                   the drill's kana stays.
  cut              a click while a clip plays cuts it, and the new clip plays whole: after 1 s
                   of a long clip, and 80 ms into a syllable.
  double-clicks    a double click on あ plays it once; a double click on a drill's right
                   answer is one answer (its clip once, a new kana, no wrong-answer signal);
                   closing the window ends pelomi with code 0.
  late-server      pelomi starts before the server (as at login): clicks without a server
                   cost little CPU time and leave none being used after them; once the server
                   is up, clicks 1, 5 and 20 seconds later play whole.
  server-restarts  the server stops and comes back 20 seconds later (clicks meanwhile cost
                   little), then again at once: the next click plays whole each time; pelomi
                   killed, nothing it started outlives it.

Usage: pelomi_sound.py <path to pelomi> <artefact folder> <scenario> <pulseaudio|pipewire>
"""

import os
import signal
import sys
import time

from harness import process_tree
from harness.pelomi import DRILL, COUNTER, KANA, LEFT, Pelomi, Reader, chart_cell
from harness.run import Failure, log, run_test, wait_for
from harness.sound_analysis import RATE, Clip, judge_cut, judge_plays, split_gap
from harness.sound_server import SERVERS
from harness.xsession import DOUBLE_CLICK_INTERVAL, XSession

# How far past a stretch's last sounding sample its faint tail is looked for.
TAIL_PAD = int(0.05 * RATE)

CLIPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "kana", "clips")


def clip(name):
    folder = "signals" if name == "WRONG" else "sounds"
    return Clip(os.path.join(CLIPS, folder, name + ".wav"))


# Client coordinates of the centres of the labels clicked here, with the clips they play.
A_HIRAGANA, A_KATAKANA = chart_cell(0, 0), chart_cell(0, 0, katakana=True)
I_HIRAGANA, KA_HIRAGANA = chart_cell(0, 1), chart_cell(1, 0)
# ぱぴぷぺぽ in the hiragana note box (GroupBox7 at (216, 8) of the main panel at (8, 8)).
LONG_CLIP = (8 + 216 + 92 + 37, 8 + 8 + 265 + 7)
# The hiragana word list (GroupBox9 at (8, 8) of its panel, at (8, 8)): words at x = 16.
WORDS_LIST = {"MURI": 213, "NIHONNGO": 237}


def word_label(name):
    return (8 + 8 + 16 + 20, 8 + 8 + WORDS_LIST[name] + 7)


# The CPU time (seconds) that pelomi and anything it runs may use without a server: for 12
# clicks (each paints a label red and back), and in the 5 seconds after them. A program that
# keeps trying to reach the server uses it all.
CPU_FOR_CLICKS = 0.5
CPU_WHEN_IDLE = 0.15


class Session:
    """pelomi running on the X session, with the sound server and the clicks."""

    def __init__(self, exe, sound, x):
        self.sound, self.x = sound, x
        self.p = Pelomi.start(x, exe)
        self.pid = x.program.pid
        self.window = self.p.window
        self.input = x.input
        self.faults = []

    def at(self, place):
        return self.window.x + place[0], self.window.y + place[1]

    def click(self, place):
        """Clicks at client place and returns the release's time."""
        return self.input.click(*self.at(place))

    def park(self):
        self.x.park_pointer()

    def clicks(self, places, spacing):
        """One click at each place, each spacing seconds after the one before."""
        first = time.monotonic()
        for k, place in enumerate(places):
            time.sleep(max(0.0, first + k * spacing - time.monotonic()))
            self.click(place)
        self.park()

    def expect(self, what, start, name, count, gap=None, timeout=None):
        """Notes a fault unless the recording since start holds count whole plays of clip
        name; returns the bursts."""
        c = clip(name)
        gap = gap or split_gap(c)
        found = self.sound.wait_bursts(what, start, gap, count=count,
                                       timeout=timeout or 5 + count * 1.5)
        faults, shapes = judge_plays(found, c, count)
        if shapes:
            log(f"{what}: likeness to the clip {min(shapes):.3f} to {max(shapes):.3f}")
        if faults:
            self.faults.append(f"{what}: " + ", ".join(faults))
        return found

    def check(self):
        if self.faults:
            raise Failure("\n  ".join([""] + self.faults))

    def cpu(self):
        return process_tree.cpu_seconds(self.pid)


def repeats_slow(s):
    s.sound.quiet()
    start = s.sound.size()
    s.clicks([A_HIRAGANA] * 12, 1.5)
    s.expect("あ clicked 12 times 1.5 s apart", start, "A", 12)


def repeats_fast(s):
    s.sound.quiet()
    start = s.sound.size()
    s.clicks([A_HIRAGANA, A_KATAKANA] * 6, 0.3)
    # 0.3 s apart leaves about 0.15 s between plays of a clip of 0.14 s.
    s.expect("あ and ア clicked 12 times 0.3 s apart", start, "A", 12, gap=0.05)


def open_words(s):
    s.p.open_overlay("words", LEFT)
    wait_for("the hiragana word list", lambda: s.p.region(LEFT, (16, 24, 150, 15)).count(
        lambda r, g, b: r + g + b < 200) > 20)


def first_plays(s):
    s.sound.quiet()
    for what, name, place, setup in (("か", "KA", KA_HIRAGANA, None),
                                     ("むり", "MURI", word_label("MURI"), open_words),
                                     ("にほんご", "NIHONNGO", word_label("NIHONNGO"), None)):
        if setup:
            setup(s)
            s.x.shot("word-list", s.window)
            s.sound.quiet()
        start = s.sound.size()
        s.click(place)
        s.park()
        s.expect(f"the first click on {what}", start, name, 1)


def open_drill(s, reader):
    kana = s.p.open_drill(LEFT)
    number = reader.kana(kana, katakana=False)
    log(f"the drill shows {DRILL[number - 1][0]}")
    return kana, number


def wrong_answers(s):
    kana, number = open_drill(s, Reader())
    wrongs = [number % 71 + 1, (number + 1) % 71 + 1]
    log(f"answering {DRILL[wrongs[0] - 1][2]} and {DRILL[wrongs[1] - 1][2]} in turn")
    s.sound.quiet()
    start = s.sound.size()
    s.clicks([s.p.answer_centre(LEFT, wrongs[k % 2]) for k in range(10)], 1.0)
    s.expect("10 wrong answers 1 s apart", start, "WRONG", 10)
    if s.p.region(LEFT, KANA) != kana:
        s.faults.append("a wrong answer changed the drill's kana")
    s.x.shot("wrong-answers", s.window)


def cut(s):
    for first, first_place, delay in (("BBAPA", LONG_CLIP, 1.0), ("KA", KA_HIRAGANA, 0.08)):
        s.sound.quiet()
        start = s.sound.size()
        s.click(first_place)
        time.sleep(delay)
        s.click(A_HIRAGANA)
        s.park()
        what = f"あ clicked {delay:.2f} s after the clip {first}"
        # Everything since the first click, as one stretch: the cut clip, then あ's.
        found = s.sound.wait_bursts(what, start, 0.3, timeout=10, settle=1.0)
        if not found:
            s.faults.append(f"{what}: no sound")
            continue
        faults, summary = judge_cut(s.sound.samples(found[0].first, found[-1].last + 1 + TAIL_PAD),
                                    clip(first), clip("A"), delay)
        log(f"{what}: {summary}")
        s.faults += [f"{what}: {f}" for f in faults]


def double_click(s, place):
    """Two clicks 120 ms apart at place, one double click to Qt."""
    s.input.move(*s.at(place))
    for k in range(2):
        if k:
            time.sleep(0.12)
        s.input.press()
        s.input.release()
    s.park()


def double_clicks(s):
    s.sound.quiet()
    # A double click on あ plays it once: a second start, at the second click, would sound
    # on past the clip's end.
    start = s.sound.size()
    double_click(s, A_HIRAGANA)
    s.expect("a double click on あ", start, "A", 1)

    # A double click on the right answer is one answer: its clip and a new kana, and no
    # wrong-answer signal after it for a second press judged against the next kana.
    reader = Reader()
    kana, number = open_drill(s, reader)
    time.sleep(DOUBLE_CLICK_INTERVAL)
    s.sound.quiet()
    start = s.sound.size()
    double_click(s, s.p.answer_centre(LEFT, number))
    wait_for("a new drill item after the right answer",
             lambda: s.p.region(LEFT, KANA) != kana or reader.number(s.p.region(LEFT, COUNTER)) == 0)
    s.expect("a double click on the right answer", start, DRILL[number - 1][2], 1)

    s.check()
    s.x.close_by_title_bar(s.window)
    if s.x.wait_exit() != 0:
        raise Failure(f"pelomi ended with exit code {s.x.program.returncode}")


def clicks_without_server(s, what):
    """12 clicks on あ and い in turn without a server, and the 5 s after: pelomi's CPU time
    (and that of anything it runs) stays low."""
    began = s.cpu()
    s.clicks([A_HIRAGANA, I_HIRAGANA] * 6, 0.1)
    clicked = s.cpu()
    time.sleep(5)
    idle = s.cpu()
    log(f"{what}: 12 clicks took {clicked - began:.3f} s of CPU time, the 5 s after them "
        f"{idle - clicked:.3f} s")
    if clicked - began > CPU_FOR_CLICKS:
        s.faults.append(f"{what}: 12 clicks took {clicked - began:.2f} s of CPU time")
    if idle - clicked > CPU_WHEN_IDLE:
        s.faults.append(f"{what}: {idle - clicked:.2f} s of CPU time in the 5 s after the "
                        "clicks, with nothing to do")
    s.x.assert_running()


def late_server(s):
    time.sleep(2)  # pelomi has settled, finding no server
    clicks_without_server(s, "without a server")
    s.sound.start()
    up = time.monotonic()
    for delay in (1, 5, 20):
        time.sleep(max(0.0, up + delay - time.monotonic()))
        start = s.sound.size()
        s.click(A_HIRAGANA)
        s.park()
        s.expect(f"a click on あ {delay} s after the server came", start, "A", 1, timeout=10)


def server_restarts(s):
    s.sound.quiet()
    start = s.sound.size()
    s.click(A_HIRAGANA)
    s.park()
    s.expect("a click on あ", start, "A", 1)
    for outage in (20, 0):
        s.sound.stop()
        away = time.monotonic()
        if outage:
            clicks_without_server(s, "while the server is away")
        time.sleep(max(0.0, away + outage - time.monotonic()))
        s.sound.start()
        time.sleep(1)
        start = s.sound.size()
        s.click(A_HIRAGANA)
        s.park()
        s.expect(f"a click on あ after the server was {outage} s away", start, "A", 1,
                 timeout=10)

    # pelomi killed outright: nothing it started outlives it.
    started = process_tree.tree(s.pid)[1:]
    os.kill(s.pid, signal.SIGKILL)
    s.x.program.wait()
    try:
        wait_for("what pelomi started to end with it",
                 lambda: not any(process_tree.alive(p) for p in started), timeout=5)
    except Failure:
        s.faults.append(f"processes pelomi started outlived it: {started}")


SCENARIOS = {"repeats-slow": repeats_slow, "repeats-fast": repeats_fast,
             "first-plays": first_plays, "wrong-answers": wrong_answers, "cut": cut,
             "double-clicks": double_clicks, "late-server": late_server,
             "server-restarts": server_restarts}


def main(exe, artefacts, scenario, server):
    cls = SERVERS[server]
    os.makedirs(artefacts, exist_ok=True)
    with cls(artefacts) as sound, \
            XSession("pelomi-sound", artefacts, env=sound.client_env()) as x:
        if scenario != "late-server":
            sound.start()
        s = Session(exe, sound, x)
        SCENARIOS[scenario](s)
        s.check()


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[3] not in SCENARIOS or sys.argv[4] not in SERVERS:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(*sys.argv[1:])))
