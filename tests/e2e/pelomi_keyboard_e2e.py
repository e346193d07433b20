#!/usr/bin/env python3
"""pelomi by keyboard alone, on a real X server with a window manager.

Tab and Shift+Tab reach the hiragana chart, whose focused kana is framed; the arrow keys move
the frame; Space held down flashes the kana red and its release brings the colour back; Tab
reaches the drill's button and Space opens the drill, with the focus in its answers; the
Menu key on the drill's kana opens its context menu, whose first item turns the listening
drill on (the kana is hidden); Escape closes the drill, the charts come back as they were and
the focus is on the drill's button again; the Menu key on a chart kana offers its stroke order,
which Escape closes.

Usage: pelomi_keyboard_e2e.py <path to pelomi> <artefact folder>
"""

import sys

from harness.image import is_red
from harness.pelomi import CHART_A, KANA, LEFT, Pelomi
from harness.run import Failure, log, run_test, wait_for
from harness.x_protocol import keysym
from harness.xsession import XSession

# The second kana of the chart's first row, and the drill's button, in client coordinates.
CHART_I = (CHART_A[0] + 40, CHART_A[1], CHART_A[2], CHART_A[3])
DRILL_BUTTON = (8 + 216, 8 + 388, 193, 25)
# The answer あ, the first of the drill's answer grid, in client coordinates.
ANSWER_A = (LEFT[0] + 208 + 8, LEFT[1] + 8 + 16, 25, 21)
STROKE_ORDER_SIZE = (280, 300)


def is_focus_frame(r, g, b):
    """The highlight colour the focus frame is drawn in (not the notes' pure blue)."""
    return b > 150 and 90 < g < 200 and r < 120


def framed(x, window, rect):
    return x.region(window, *rect).count(is_focus_frame) > 20


def main(exe, artefacts):
    with XSession("pelomi-keyboard", artefacts) as x:
        p = Pelomi.start(x, exe)
        window = p.window
        x.wait_only_visible("the chart window", window)
        charts = p.halves(0)
        if framed(x, window, CHART_A):
            raise Failure("a focus frame shows before any key is pressed")

        # Tab goes on to the voiced chart, Shift+Tab back to あ, framed now.
        x.key("Tab", "shift+Tab")
        wait_for("あ to show the focus frame", lambda: framed(x, window, CHART_A))
        x.key("Right")
        wait_for("the frame to move to い", lambda: framed(x, window, CHART_I)
                 and not framed(x, window, CHART_A))
        x.shot("chart-focus", window)

        # Space held down is a press (red), its release a click (the colour comes back).
        x.input.key_press(keysym("space"))
        wait_for("い to turn red while Space is down",
                 lambda: x.region(window, *CHART_I).count(is_red) > 5)
        x.input.key_release(keysym("space"))
        wait_for("い to get its colour back", lambda: x.region(window, *CHART_I).count(is_red) == 0)
        x.assert_running()

        # From い: the voiced chart, the notes' ふ, the special readings, then the drill.
        x.key("Tab", "Tab", "Tab", "Tab")
        wait_for("the drill's button to have the focus", lambda: framed(x, window, DRILL_BUTTON))
        x.key("space")
        wait_for("the drill to cover its half",
                 lambda: not all(a.looks_like(b) for a, b in zip(p.halves(0), charts)))
        wait_for("the answer あ to have the focus", lambda: framed(x, window, ANSWER_A))
        x.shot("drill-focus", window)

        # The kana's context menu by the Menu key, and the listening drill from it.
        x.key("shift+Tab", "Menu")
        before = p.region(LEFT, KANA)
        x.shot("drill-menu")
        x.key("Down", "Return")
        wait_for("the kana to be hidden", lambda: p.region(LEFT, KANA) != before)
        x.shot("listening-drill", window)

        # Escape closes the drill; the focus is back on its button.
        x.key("Escape")
        wait_for("the charts to come back as they were",
                 lambda: all(a.looks_like(b) for a, b in zip(p.halves(0), charts)))
        wait_for("the drill's button to have the focus again",
                 lambda: framed(x, window, DRILL_BUTTON))
        x.shot("back-on-the-charts", window)

        # Back to い, and its stroke order from its context menu; Escape closes it.
        x.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        wait_for("い to have the focus again", lambda: framed(x, window, CHART_I))
        x.key("Menu", "Down", "Return")
        popup = x.wait_visible("the stroke order", size=STROKE_ORDER_SIZE)
        x.shot("stroke-order")
        x.key("Escape")
        x.wait_hidden("the stroke order", popup)
        wait_for("い to have the focus after the stroke order",
                 lambda: framed(x, window, CHART_I))
        log("keyboard paths through the chart and the drill work")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
