#!/usr/bin/env python3
"""What a window manager does to both programs' windows, on a real X server with openbox.

pelomi: a kana of the chart, and an answer of a drill, pressed and then minimised with its
window before the button comes up (the release then goes elsewhere): each takes back its own
colour once the window is back, and the answer answers nothing.

tangora, on a Chinese desktop: the settings dialog minimised while it is open takes the browsing
window with it, and activating the browsing window brings both back; the same with the colour
dialog (in Chinese) open over it. The browsing window minimised while the dialog is open comes back
with it, and once the dialog is done the browsing window is on the screen, restored, active and
taking clicks. Every window restored comes back where it stood.

Usage: desktop_e2e.py <path to tangora> <path to pelomi> <artefact folder>
"""

import os
import sys

import harness.pelomi as pe
import harness.tangora as te
from harness.image import is_red
from harness.run import Failure, log, run_test, wait_for
from harness.xsession import XSession

COLOUR_BUTTON = (8 + 64, 64 + 12)  # "设置浏览字体颜色" in the settings dialog


def press_minimise_release(x, window, what, rect):
    """Presses the label at rect (client coordinates), minimises the window while the button
    is held, releases it, and brings the window back."""
    rx, ry, rw, rh = rect
    before = x.region(window, *rect)
    x.press_at(window, rx + rw // 2, ry + rh // 2)
    wait_for(f"{what} to turn red while pressed", lambda: x.region(window, *rect).count(is_red) > 5)
    x.minimise(window)
    wait_for("the window to be minimised", lambda: x.is_iconic(window))
    x.release()
    x.park_pointer()
    x.activate(window)
    wait_for("the window to be back", lambda: not x.is_iconic(window) and x.window(window.id).mapped)
    x.wait_settled("the window", window, place=(window.x, window.y))
    wait_for(f"{what} to take back its colour", lambda: x.region(window, *rect) == before)


def pelomi(exe, artefacts):
    with XSession("desktop-pelomi", os.path.join(artefacts, "pelomi")) as x:
        p = pe.Pelomi.start(x, exe)
        window = p.window

        press_minimise_release(x, window, "あ of the chart", pe.CHART_A)

        kana = p.open_drill(pe.LEFT)
        ax, ay = p.answer_centre(pe.LEFT, 1)
        answer = (ax - 12, ay - 10, 25, 21)
        press_minimise_release(x, window, "the drill answer A", answer)
        if p.region(pe.LEFT, pe.KANA) != kana:
            raise Failure("a press whose release went elsewhere answered the drill")
        x.shot("pelomi-after", window)

        x.close_by_title_bar(window)
        if x.wait_exit() != 0:
            raise Failure(f"pelomi ended with exit code {x.program.returncode}")


def check_together(x, windows, iconic):
    state = "minimised" if iconic else "back"
    wait_for(f"{', '.join(w.title for w in windows)} to be {state} together",
             lambda: all(x.is_iconic(w) == iconic for w in windows))
    if not iconic:
        # Each back where it stood, once the window manager has put it there: a click aimed at
        # a control before then misses it.
        for w in windows:
            x.wait_settled(w.title, w, place=(w.x, w.y))


def focus(x, window):
    """Gives the window the focus as a learner's click would. Openbox focuses the modal dialog
    of a group it restores, but on a busy machine it may try before the dialog is mapped and
    leave no window focused; the next click then only focuses."""
    x.activate(window)
    wait_for(f"{window.title} to be the active window", lambda: x.active_window() == window.id)


# A Chinese desktop: Qt's own dialogs speak Chinese.
CHINESE = {"LANG": "zh_CN.UTF-8", "LANGUAGE": "zh_CN:zh", "LC_ALL": "zh_CN.UTF-8"}


def tangora(exe, artefacts):
    with XSession("desktop-tangora", os.path.join(artefacts, "tangora")) as x:
        t = te.Tangora(x)
        browse = x.wait_settled("the browsing window", t.enter(t.start_window(exe, env=CHINESE)))
        t.first_word(browse, "the first level-4 word")

        # The settings dialog minimised on its own.
        x.click_at(browse, *te.BTN_SETTINGS)
        dialog = x.wait_visible("the settings dialog", title=te.SETTINGS_TITLE, size=(279, 97))
        dialog = x.wait_settled("the settings dialog", dialog)
        x.minimise(dialog)
        check_together(x, [dialog, browse], iconic=True)
        x.activate(browse)
        check_together(x, [dialog, browse], iconic=False)
        x.shot("settings-back")

        # The colour dialog over it, minimised on its own.
        shown = x.window_ids()
        x.click_at(dialog, *COLOUR_BUTTON)
        colour = x.wait_new_window("the colour dialog", shown)
        colour = x.wait_settled("the colour dialog", colour)
        if colour.title != "选择颜色":
            raise Failure(f"the colour dialog is titled {colour.title!r} on a Chinese desktop")
        x.minimise(colour)
        check_together(x, [colour, dialog, browse], iconic=True)
        x.activate(browse)
        check_together(x, [colour, dialog, browse], iconic=False)
        x.shot("colour-back")
        focus(x, colour)
        x.key("Escape")
        x.wait_hidden("the colour dialog", colour)

        # The browsing window minimised with the dialog open, then the dialog ended.
        x.minimise(browse)
        check_together(x, [dialog, browse], iconic=True)
        x.activate(browse)
        check_together(x, [dialog, browse], iconic=False)
        focus(x, dialog)
        x.click_at(dialog, *te.SETTINGS_DONE)
        x.wait_hidden("the settings dialog", dialog)
        x.wait_only_visible("the browsing window", browse)
        if x.is_iconic(browse):
            raise Failure("the browsing window is minimised after the dialog closed")
        wait_for("the browsing window to be active", lambda: x.active_window() == browse.id)
        counter = x.region(browse, *te.COUNTER)
        x.click_at(browse, *te.BTN_NEXT)
        x.wait_region_change("the browsing window to take a click", browse, te.COUNTER, counter)
        x.shot("browse-after", browse)

        x.click_at(browse, *te.BTN_BACK)
        start = x.wait_visible("the start window again", title=te.TITLE, size=te.START_SIZE)
        x.click_at(start, *te.START_EXIT)
        if x.wait_exit() != 0:
            raise Failure(f"tangora ended with exit code {x.program.returncode}")


def main(tangora_exe, pelomi_exe, artefacts):
    pelomi(pelomi_exe, artefacts)
    log("pelomi passed")
    tangora(tangora_exe, artefacts)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2], sys.argv[3])))
