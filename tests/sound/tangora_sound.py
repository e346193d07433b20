#!/usr/bin/env python3
"""tangora speaks its words on a real sound server.

The same private PulseAudio server with a null sink and recording as pelomi's sound test, and
its own Xvfb with openbox. The real tangora runs against them with Open JTalk as Debian
installs it:

  - at start nothing of speech runs: no sound helper, no open_jtalk, no temporary folder;
  - the key S in the browsing window speaks the word on show, and the word stays;
  - "朗读" in the word lines' context menu speaks the next word;
  - "朗读" in the bar's menu speaks the bar's word;
  - when tangora ends, its sound helper ends and its temporary folder is gone.

Usage: tangora_sound.py <path to tangora> <artefact folder>
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from pelomi_sound import SoundServer, children  # noqa: E402
from tangora_e2e import (BTN_BACK, BTN_BAR, BTN_NEXT, COUNTER, START_ENTER, START_EXIT, TITLE,  # noqa: E402
                         WORDS, Tangora)
from xsession import Failure, XSession, log, run_test, wait_for  # noqa: E402

HELPER = "tangora-sound"
ENGINE = "open_jtalk"
# A cold word: Open JTalk runs once or twice and the helper connects to the server first.
SPEECH_TIMEOUT = 15


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2:].split()[0] != "Z"


def speech_folders(tmp):
    return [f for f in os.listdir(tmp) if f.startswith("tangora-speech-")]


def main(exe, artefacts):
    missing = [t for t in ("pulseaudio", "pactl", "parec", ENGINE) if shutil.which(t) is None]
    if missing:
        print("missing tools: " + ", ".join(missing) + " (scripts/deps.sh installs them)")
        sys.exit(1)
    os.makedirs(artefacts, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="tangora-sound-test-")
    try:
        with SoundServer(artefacts) as sound, \
                XSession("tangora-sound", artefacts, env={**sound.client_env(), "TMPDIR": tmp}) as x:
            speak(exe, sound, x, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def speak(exe, sound, x, tmp):
    sound.start()
    t = Tangora(x)
    x.launch([exe])
    pid = x.program.pid
    start = x.wait_visible("the start window", title=TITLE, size=(681, 217))
    wait_for("the start window to be painted", lambda: len(x.client(start).colours()) > 8)
    x.click_at(start, *START_ENTER)
    browse = x.wait_visible("the browsing window", title=TITLE, size=(776, 304))
    x.wait_only_visible("the browsing window", browse)
    words = wait_for("the first word", lambda: (w := x.region(browse, *WORDS)) and
                     len(w.colours()) > 8 and w)
    wait_for("the browsing window to be active", lambda: t.active_window() == browse.id)
    # Speech waits until it is asked for.
    if children(pid, HELPER) or children(pid, ENGINE) or speech_folders(tmp):
        raise Failure("speech was started before it was asked for")
    floor = sound.floor()

    # The key speaks the word on show, which stays.
    counter = x.region(browse, *COUNTER)
    begun = sound.size()
    x.key("s")
    sound.expect_sound("the key S", begun, floor, timeout=SPEECH_TIMEOUT)
    if x.region(browse, *COUNTER) != counter or x.region(browse, *WORDS) != words:
        raise Failure("speaking the word moved the browsing window off it")
    if not children(pid, HELPER):
        raise Failure(f"no {HELPER} runs after speaking")
    folders = speech_folders(tmp)
    if len(folders) != 1:
        raise Failure(f"expected one speech folder in {tmp}, found {folders}")
    log(f"speech folder {folders[0]}")

    # The word lines' menu: "朗读" speaks the next word.
    x.click_at(browse, *BTN_NEXT)
    x.wait_region_change("next to show another word", browse, WORDS, words)
    menu = t.open_word_menu(browse)
    x.shot("word-menu")
    begun = sound.size()
    x.click_at(menu, menu.width // 2, menu.height // 4)  # the first of its two items
    x.wait_hidden("the word lines' menu", menu)
    sound.expect_sound("朗读 in the word lines' menu", begun, floor, timeout=SPEECH_TIMEOUT)

    # The bar's menu: "朗读" after the described items.
    x.click_at(browse, *BTN_BAR)
    bar = x.wait_visible("the mini bar", size=(910, 28))
    x.wait_hidden("the browsing window", browse)
    menu = t.open_bar_menu(bar)
    x.shot("bar-menu")
    begun = sound.size()
    t.pick(menu, "朗读")
    sound.expect_sound("朗读 in the bar's menu", begun, floor, timeout=SPEECH_TIMEOUT)
    menu = t.open_bar_menu(bar)
    t.pick(menu, "返      回")
    browse = x.wait_visible("the browsing window again", title=TITLE, size=(776, 304))

    # Ending tangora ends its helper and removes its words.
    helpers = children(pid, HELPER)
    x.click_at(browse, *BTN_BACK)
    start = x.wait_visible("the start window again", title=TITLE, size=(681, 217))
    x.click_at(start, *START_EXIT)
    if x.wait_exit() != 0:
        raise Failure(f"tangora ended with exit code {x.program.returncode}")
    wait_for("the sound helper to end with tangora",
             lambda: not any(alive(h) for h in helpers), timeout=5)
    if speech_folders(tmp):
        raise Failure(f"tangora left its speech folder behind: {speech_folders(tmp)}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
