#!/usr/bin/env python3
"""tangora speaks its words whole on a real sound server, however often one is asked for.

The same private sound server (PulseAudio, or PipeWire with its pulse server), null sink and
recording as pelomi's sound test, and its own Xvfb with openbox. The real tangora runs against
them with Open JTalk as Debian installs it. A spoken word must come out as one burst at least
95 % as long as the WAV file tangora wrote for it in its speech folder (the one of those files
it is most like), and of that file's shape. Scenarios:

  speech   at start nothing of speech runs: no child process, no speech folder; the key S in
           the browsing window speaks the word on show, whole, and the word stays; "朗读" in
           the word lines' context menu speaks the next word, and "朗读" in the bar's menu the
           bar's word, whole; tangora ends at once after "退   出", nothing it started runs on
           and its speech folder is gone.
  repeats  S pressed on the same word 5 times, 1.5 s apart (the first once the word was made
           and spoken): 5 whole words.
  ended    tangora ended by SIGTERM (as at logout) after speaking leaves no speech folder; one
           killed outright leaves its folder, which the next tangora removes once it speaks.

tangora keeps its words in the user's runtime folder (the X session's XDG_RUNTIME_DIR), never
in the temporary folder (TMPDIR, a private one).

Without a scenario and server (as the install test runs it, to see that the installed
tangora finds its voice and plays), speech on PulseAudio, where a word need only be heard.

Usage: tangora_sound.py <path to tangora> <artefact folder> [<speech|repeats|ended> <pulseaudio|pipewire>]
"""

import os
import shutil
import signal
import sys
import tempfile
import time

from harness import process_tree
from harness.run import Failure, log, require_tools, run_test, wait_for
from harness.sound_analysis import RATE, Clip, judge_plays, likeness
from harness.sound_server import SERVERS
from harness.tangora import (BAR_SIZE, BROWSE_SIZE, BTN_BACK, BTN_BAR, BTN_NEXT, COUNTER, START_EXIT,
                             START_SIZE, TITLE, WORD_GAP, WORD_MENU_GROUPS, WORDS, Tangora, speech_folders,
                             spoken_files)
from harness.x_protocol import keysym
from harness.xsession import XSession

ENGINE = "open_jtalk"
# A cold word: Open JTalk runs once or twice and the player connects to the server first.
SPEECH_TIMEOUT = 15
KEY_S = keysym("s")


class Session:
    def __init__(self, exe, sound, x, tmp, whole=True):
        self.exe = exe
        self.sound, self.x, self.tmp, self.whole = sound, x, tmp, whole
        self.t = Tangora(x)
        self.faults = []
        self.open()

    def open(self):
        x = self.x
        self.browse = self.t.enter(self.t.start_window(self.exe))
        self.pid = x.program.pid
        x.wait_only_visible("the browsing window", self.browse)
        self.words = self.t.first_word(self.browse)
        wait_for("the browsing window to be active", lambda: x.active_window() == self.browse.id)
        self.input = x.input

    def press_s(self):
        at = self.input.key_press(KEY_S)
        time.sleep(0.03)
        self.input.key_release(KEY_S)
        return at

    def expect_words(self, what, start, count, timeout=SPEECH_TIMEOUT):
        """Notes a fault unless the recording since start holds count whole plays of one of
        the words tangora wrote."""
        found = self.sound.wait_bursts(what, start, WORD_GAP, count=count, timeout=timeout)
        files = spoken_files(self.tmp)
        if not found or not files:
            self.faults.append(f"{what}: {len(found)} bursts of sound, {len(files)} words written")
            return
        # The word it was: the file whose sound the first burst is most like.
        clips = [Clip(f) for f in files]
        word = max(clips, key=lambda c: likeness(found[0], c.at_rate(RATE)))
        log(f"{what}: the word of {os.path.basename(word.path)}, {word.length:.3f} s")
        faults, shapes = judge_plays(found, word, count)
        log(f"{what}: likeness to the word {min(shapes):.3f} to {max(shapes):.3f}")
        if faults and self.whole:
            self.faults.append(f"{what}: " + ", ".join(faults))

    def check(self):
        if self.faults:
            raise Failure("\n  ".join([""] + self.faults))


def speech(s):
    x = s.x
    # Speech waits until it is asked for.
    if process_tree.names(s.pid) or speech_folders(s.tmp):
        raise Failure(f"speech was started before it was asked for: {process_tree.names(s.pid)}, "
                      f"{speech_folders(s.tmp)}")
    s.sound.quiet()

    # The key speaks the word on show, which stays.
    counter = x.region(s.browse, *COUNTER)
    start = s.sound.size()
    s.press_s()
    s.expect_words("the key S", start, 1)
    if x.region(s.browse, *COUNTER) != counter or x.region(s.browse, *WORDS) != s.words:
        s.faults.append("speaking the word moved the browsing window off it")
    folders = speech_folders(s.tmp)
    if len(folders) != 1:
        raise Failure(f"expected one speech folder in {s.tmp}, found {folders}")

    # The word lines' menu: "朗读" speaks the next word.
    x.click_at(s.browse, *BTN_NEXT)
    x.wait_region_change("next to show another word", s.browse, WORDS, s.words)
    menu = s.t.open_word_menu(s.browse)
    start = s.sound.size()
    s.t.pick(menu, "朗读", WORD_MENU_GROUPS)
    s.expect_words("朗读 in the word lines' menu", start, 1)

    # The bar's menu: "朗读" after the described items.
    x.click_at(s.browse, *BTN_BAR)
    bar = x.wait_visible("the mini bar", size=BAR_SIZE)
    x.wait_hidden("the browsing window", s.browse)
    menu = s.t.open_bar_menu(bar)
    start = s.sound.size()
    s.t.pick(menu, "朗读")
    s.expect_words("朗读 in the bar's menu", start, 1)
    menu = s.t.open_bar_menu(bar)
    s.t.pick(menu, "返      回")
    browse = x.wait_visible("the browsing window again", title=TITLE, size=BROWSE_SIZE)

    # Ending tangora ends all it started and removes its words.
    started = process_tree.tree(s.pid)[1:]
    x.click_at(browse, *BTN_BACK)
    start_window = x.wait_visible("the start window again", title=TITLE, size=START_SIZE)
    clicked = time.monotonic()
    x.click_at(start_window, *START_EXIT)
    if x.wait_exit() != 0:
        raise Failure(f"tangora ended with exit code {x.program.returncode}")
    # Its window goes at once, and so does the process, speech and all.
    lingered = time.monotonic() - clicked
    log(f"tangora ended {lingered:.2f} s after the click")
    if lingered > 0.5:
        s.faults.append(f"tangora took {lingered:.2f} s to end after its last window")
    wait_for("what tangora started to end with it",
             lambda: not any(process_tree.alive(p) for p in started), timeout=5)
    if speech_folders(s.tmp):
        s.faults.append(f"tangora left its speech folder behind: {speech_folders(s.tmp)}")


def ended(s):
    x = s.x

    def speak(what, restart=True):
        if restart:
            s.open()
        start = s.sound.size()
        s.press_s()
        s.expect_words(what, start, 1)
        return speech_folders(s.tmp)

    if len(speak("the key S", restart=False)) != 1:
        raise Failure(f"expected one speech folder in {s.tmp}, found {speech_folders(s.tmp)}")
    os.kill(s.pid, signal.SIGTERM)
    if x.wait_exit() != 0:
        raise Failure(f"tangora ended by SIGTERM with exit code {x.program.returncode}")
    if speech_folders(s.tmp):
        raise Failure(f"tangora ended by SIGTERM left {speech_folders(s.tmp)}")

    left = speak("the key S after a restart")
    os.kill(s.pid, signal.SIGKILL)
    x.program.wait()
    if speech_folders(s.tmp) != left:
        raise Failure(f"a killed tangora's folder changed: {left} then {speech_folders(s.tmp)}")
    now = speak("the key S after tangora was killed")
    if len(now) != 1 or now == left:
        raise Failure(f"the killed tangora's folder {left} was not replaced: {now}")


def repeats(s):
    s.sound.quiet()
    start = s.sound.size()
    s.press_s()
    s.sound.wait_bursts("the key S on a new word", start, WORD_GAP, count=1,
                        timeout=SPEECH_TIMEOUT)
    first = time.monotonic()
    for k in range(4):
        time.sleep(max(0.0, first + 1.5 * (k + 1) - time.monotonic()))
        s.press_s()
    s.expect_words("S pressed 5 times on one word", start, 5, timeout=10)


SCENARIOS = {"speech": speech, "repeats": repeats, "ended": ended}


def main(exe, artefacts, scenario, server, whole=True):
    cls = SERVERS[server]
    require_tools([ENGINE])
    os.makedirs(artefacts, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="tangora-sound-test-")
    try:
        with cls(artefacts) as sound, \
                XSession("tangora-sound", artefacts, env={**sound.client_env(), "TMPDIR": tmp}) as x:
            sound.start()
            s = Session(exe, sound, x, x.runtime_dir, whole)
            SCENARIOS[scenario](s)
            s.check()
            if speech_folders(tmp):
                raise Failure(f"tangora kept its words in the temporary folder: {speech_folders(tmp)}")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) == 3:
        sys.exit(run_test(lambda: main(*sys.argv[1:], "speech", "pulseaudio", whole=False)))
    if len(sys.argv) != 5 or sys.argv[3] not in SCENARIOS or sys.argv[4] not in SERVERS:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(*sys.argv[1:])))
