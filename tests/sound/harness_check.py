#!/usr/bin/env python3
"""The sound tests' own measure, checked on one server: paplay plays clips straight to the
null sink, and every play must come out of the recording as one burst as long as the clip's
own sounding length (within 2 %) and of its shape. So when a program's sound test finds a
clip cut short or a play missing, the fault is the program's, not the server's or the
measure's.

The clips: a short syllable, a word, the wrong-answer signal (three tones with gaps: one
burst), played in a row as a learner's clicks would come, each through its own paplay; and a
word as tangora writes it (16-bit, Open JTalk's rate), synthesised here with Open JTalk. Then
the measure of a cut: a long clip, and a syllable, stopped by a syllable started after them.

Usage: harness_check.py <pulseaudio|pipewire> <artefact folder>
"""

import os
import subprocess
import sys
import time

from harness.run import Failure, log, require_tools, run_test
from harness.sound_analysis import RATE, Clip, judge_cut, likeness, split_gap
from harness.sound_server import SERVERS

HERE = os.path.dirname(os.path.abspath(__file__))

KANA = os.path.join(HERE, "..", "..", "kana", "clips")
VOICE = os.path.join(HERE, "..", "..", "vocab", "speech", "voice", "tohoku-f01-neutral.htsvoice")
DICTIONARY = "/var/lib/mecab/dic/open-jtalk/naist-jdic"


def spoken_word(folder, text):
    """A word as tangora's engine makes it: Open JTalk with the voice in vocab/speech/voice/."""
    wav = os.path.join(folder, "word.wav")
    txt = os.path.join(folder, "word.txt")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    subprocess.run(["open_jtalk", "-x", DICTIONARY, "-m", VOICE, "-g", "-6", "-ow", wav, txt],
                   check=True, capture_output=True, timeout=30)
    return wav


def check_plays(sound, clip, plays, spacing):
    """Plays clip plays times, each spacing seconds after the one before, and checks the
    bursts."""
    gap = min(split_gap(clip), 0.5 * (spacing - clip.length))
    start = sound.size()
    players = []
    for k in range(plays):
        began = time.monotonic()
        players.append(subprocess.Popen(["paplay", clip.path], env=sound.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(max(0.0, began + spacing - time.monotonic()))
    for player in players:
        if player.wait(timeout=10) != 0:
            raise Failure(f"paplay {clip.path} failed")
    name = os.path.basename(clip.path)
    found = sound.wait_bursts(f"{plays} plays of {name}", start, gap, count=plays, timeout=10)
    reference = clip.at_rate(RATE)
    faults = []
    if len(found) != plays:
        faults.append(f"{len(found)} bursts for {plays} plays")
    shapes = []
    for k, burst in enumerate(found):
        ratio = burst.length / clip.length
        shape = likeness(burst, reference)
        shapes.append(shape)
        if not 0.98 <= ratio <= 1.02 or shape < 0.95:
            faults.append(f"play {k + 1}: {burst.length:.3f} s of {clip.length:.3f} s "
                          f"({ratio:.1%}), likeness {shape:.2f}")
    log(f"{name} ({clip.length:.3f} s): lengths {min(b.length for b in found) / clip.length:.1%}"
        f" to {max(b.length for b in found) / clip.length:.1%} of the clip, likeness "
        f"{min(shapes):.3f} or more" if found else "")
    return faults


def check_cut(sound, first, second, delay):
    """paplay plays first, is killed after delay seconds and second starts: the measure of
    the programs' cut scenario must find second whole and alone."""
    start = sound.size()
    player = subprocess.Popen(["paplay", first.path], env=sound.env)
    time.sleep(delay)
    player.kill()
    player.wait()
    if subprocess.run(["paplay", second.path], env=sound.env, timeout=10).returncode != 0:
        raise Failure(f"paplay {second.path} failed")
    what = f"{os.path.basename(second.path)} {delay} s into {os.path.basename(first.path)}"
    found = sound.wait_bursts(what, start, 0.3, timeout=10, settle=1.0)
    if not found:
        return [f"{what}: no sound"]
    faults, summary = judge_cut(sound.samples(found[0].first, found[-1].last + 1), first,
                                second, delay)
    log(f"{what}: {summary}")
    return [f"{what}: {f}" for f in faults]


def main(server, artefacts):
    cls = SERVERS[server]
    require_tools(["open_jtalk"])
    os.makedirs(artefacts, exist_ok=True)
    faults = []
    with cls(artefacts) as sound:
        sound.start()
        sound.quiet()
        word = Clip(spoken_word(artefacts, "一日"))
        for clip, plays, spacing in (
                (Clip(os.path.join(KANA, "sounds", "A.wav")), 12, 0.45),
                (Clip(os.path.join(KANA, "sounds", "OKAASANN.wav")), 3, 1.0),
                (Clip(os.path.join(KANA, "signals", "WRONG.wav")), 4, 0.8),
                (word, 3, 1.0)):
            faults += check_plays(sound, clip, plays, spacing)
        syllable = Clip(os.path.join(KANA, "sounds", "A.wav"))
        for first, delay in (("BBAPA", 1.0), ("KA", 0.08)):
            faults += check_cut(sound, Clip(os.path.join(KANA, "sounds", first + ".wav")),
                                syllable, delay)
    if faults:
        raise Failure("the measure does not see paplay's plays whole: " + "; ".join(faults))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in SERVERS:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
