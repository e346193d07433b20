#!/usr/bin/env python3
"""tangora's marks end to end, on a real X server with a window manager, driven by keys and mouse.

Enter -> → to word 2 -> K marks it known (its badge shows) -> ← back to word 1 (no badge) ->
"跳过熟词" from the word lines' menu -> → lands on word 3 -> "记住我的标记" writes the file in
the data folder -> Exit. Started again: the memory item is on, word 2 shows its badge again,
and so does the mini bar when it shows word 2.

Usage: tangora_marks_e2e.py <path to tangora> <artefact folder>
"""

import os
import sys

from harness.run import Failure, log, run_test, wait_for
from harness.tangora import (BAR_SIZE, BROWSE_SIZE, BTN_BACK, BTN_BAR, COUNTER, START_EXIT,
                             START_SIZE, TITLE, WORD_MENU_GROUPS, Tangora)
from harness.xsession import XSession

# The badge: top left of the word panel (at 8, 8) in the browsing window, left of the strip in
# the bar.
BROWSE_BADGE = (8 + 6, 8 + 4, 24, 24)
BAR_BADGE = (173 - 24 - 3, 2, 24, 24)


def green_pixels(image):
    """The known badge's green."""
    return image.count(lambda r, g, b: g > 100 and r < 90 and b < 90)


def enter(x):
    start = x.wait_visible("the start window", title=TITLE, size=START_SIZE)
    wait_for("the start window to be active", lambda: x.active_window() == start.id)
    x.key("Return")
    browse = x.wait_visible("the browsing window", title=TITLE, size=BROWSE_SIZE)
    x.wait_only_visible("the browsing window", browse)
    x.wait_settled("the browsing window", browse)
    wait_for("the browsing window to be active", lambda: x.active_window() == browse.id)
    return browse


def main(exe, artefacts):
    with XSession("tangora_marks", artefacts) as x:
        t = Tangora(x)
        marks_file = os.path.join(x.env()["XDG_DATA_HOME"], "tangora", "marks.json")
        x.launch([exe])
        browse = enter(x)
        counter1 = wait_for("the counter at 1/731", lambda: (c := x.region(browse, *COUNTER))
                            and len(c.colours()) > 1 and c)
        no_badge = x.region(browse, *BROWSE_BADGE)
        if green_pixels(no_badge):
            raise Failure("a badge shows before anything was marked")
        # The counters of words 2 and 3, to know them again.
        x.key("Right")
        counter2 = x.wait_region_change("→ to word 2", browse, COUNTER, counter1)
        x.key("Right")
        counter3 = x.wait_region_change("→ to word 3", browse, COUNTER, counter2)
        x.key("Left")
        x.wait_region_equal("← back to word 2", browse, COUNTER, counter2)

        # K marks word 2 known: the badge shows; back on word 1 it is gone.
        x.key("k")
        wait_for("the known badge on word 2",
                 lambda: green_pixels(x.region(browse, *BROWSE_BADGE)) > 100)
        x.shot("word2-known", browse)
        x.key("Left")
        x.wait_region_equal("← back to word 1", browse, COUNTER, counter1)
        x.wait_region_equal("no badge on word 1", browse, BROWSE_BADGE, no_badge)

        # The study mode: → passes over the known word 2.
        menu = t.open_word_menu(browse)
        x.shot("word-menu")
        t.pick(menu, "跳过熟词", WORD_MENU_GROUPS)
        x.key("Right")
        x.wait_region_equal("→ in the study mode to pass over word 2", browse, COUNTER, counter3)
        x.shot("study-mode-word3", browse)
        x.wait_region_equal("no badge on word 3", browse, BROWSE_BADGE, no_badge)

        # Remembered: the file is written soon, in the session's data folder.
        if os.path.exists(marks_file):
            raise Failure("a marks file was written before the learner asked for it")
        menu = t.open_word_menu(browse)
        t.pick(menu, "记住我的标记", WORD_MENU_GROUPS)
        wait_for("the marks file", lambda: os.path.exists(marks_file))
        with open(marks_file, encoding="utf-8") as f:
            log(f"marks file: {f.read()!r}")
        x.click_at(browse, *BTN_BACK)
        start = x.wait_visible("the start window again", title=TITLE, size=START_SIZE)
        x.click_at(start, *START_EXIT)
        if x.wait_exit() != 0:
            raise Failure("tangora did not end with code 0")

        # Started again: the mark is back (the study mode is not: it lasts for the run).
        x.launch([exe])
        browse = enter(x)
        x.wait_region_equal("the counter at 1/731 again", browse, COUNTER, counter1)
        x.key("Right")
        x.wait_region_equal("→ to word 2 again", browse, COUNTER, counter2)
        wait_for("word 2's badge after the restart",
                 lambda: green_pixels(x.region(browse, *BROWSE_BADGE)) > 100)
        x.shot("restart-word2-known", browse)

        # The bar shows the word last stepped to by hand, word 2, with its badge.
        x.click_at(browse, *BTN_BAR)
        bar = x.wait_visible("the mini bar", size=BAR_SIZE)
        wait_for("the badge in the bar", lambda: green_pixels(x.region(bar, *BAR_BADGE)) > 100,
                 timeout=2.5)
        x.shot("bar-word2-known")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
