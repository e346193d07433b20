#!/usr/bin/env python3
"""pelomi end to end, on a real X server with a window manager, driven by mouse and keys.

A kana of the chart flashes red while pressed; both drills read their kana from the screen
and are answered wrong (same kana stays) and right (a new item starts), three times each;
every overlay panel opens over its half and its "返 回" button brings the charts back exactly
as they were; closing the window ends the program with code 0.

The drill's kana is read off the screen (harness.pelomi.Reader).

Usage: pelomi_e2e.py <path to pelomi> <artefact folder>
"""

import sys

from harness.pelomi import CHART_A, COUNTER, DRILL, HALF_SHIFT, KANA, LEFT, RIGHT, SIZE, Pelomi, Reader
from harness.run import Failure, log, run_test, wait_for
from harness.xsession import XSession

def drill(p, reader, half, charts, katakana):
    x, script = p.x, "katakana" if katakana else "hiragana"
    kana_img = p.open_drill(half, charts)
    x.shot(f"{script}-drill")
    number = reader.kana(kana_img, katakana)
    log(f"{script} drill shows {DRILL[number - 1][1 if katakana else 0]}")

    def click_answer(n):
        p.flash_click(f"answer {DRILL[n - 1][2]}", *p.answer_centre(half, n))

    for round_no in range(3):
        # A wrong answer: the same kana stays.
        wrong = number % 71 + 1
        click_answer(wrong)
        if p.region(half, KANA) != kana_img:
            raise Failure(f"a wrong answer ({DRILL[wrong - 1][2]}) changed the {script} drill's kana")
        # The right answer: a new item starts, with the counter back at 0. The new kana may be
        # the same one, drawn again.
        click_answer(number)
        wait_for(f"a new {script} item after the right answer",
                 lambda: p.region(half, KANA) != kana_img or reader.number(p.region(half, COUNTER)) == 0)
        kana_img = p.region(half, KANA)
        x.shot(f"{script}-drill-right-{round_no + 1}")
        number = reader.kana(kana_img, katakana)
        log(f"right answer; now {DRILL[number - 1][1 if katakana else 0]}")
    p.close_overlay("drill", half, charts)


def main(exe, artefacts):
    reader = Reader()
    with XSession("pelomi", artefacts) as x:
        p = Pelomi.start(x, exe)
        window = p.window
        sw, sh = x.screen_size()
        x.wait_only_visible("the chart window", window)
        if x.size_hints(window) != (SIZE, SIZE):
            raise Failure(f"the chart window is resizable: {x.size_hints(window)}")
        cx, cy = window.x + window.width // 2, window.y + window.height // 2
        if abs(cx - sw // 2) > 30 or abs(cy - sh // 2) > 30:
            raise Failure(f"chart window not centred: {window}")
        left, right = p.halves(0), p.halves(HALF_SHIFT)
        x.shot("charts", window)

        # A kana of the chart: red while pressed, its colour back after the release.
        ax, ay, aw, ah = CHART_A
        p.flash_click("あ of the chart", ax + aw // 2, ay + ah // 2, aw, ah)
        x.assert_running()

        # Both drills, answered wrong and right.
        drill(p, reader, LEFT, left, katakana=False)
        drill(p, reader, RIGHT, right, katakana=True)

        # Every reading panel opens over its half and closes back to the charts.
        for name in ("special", "words"):
            for half, charts, side in ((LEFT, left, "hiragana"), (RIGHT, right, "katakana")):
                p.open_overlay(name, half)
                shift = 0 if half is LEFT else HALF_SHIFT
                wait_for(f"the {side} {name} panel to open", lambda: not all(a.looks_like(b) for a, b in zip(p.halves(shift), charts)))
                x.shot(f"{side}-{name}", window)
                p.close_overlay(name, half, charts)

        # Both halves at once: an overlay on the left leaves the right half working.
        p.open_overlay("special", LEFT)
        wait_for("the hiragana special panel to open", lambda: not p.halves(0)[0].looks_like(left[0]))
        p.open_overlay("words", RIGHT)
        wait_for("the katakana words panel to open beside it", lambda: not p.halves(HALF_SHIFT)[0].looks_like(right[0]))
        x.shot("both-halves", window)
        p.close_overlay("words", RIGHT, right)
        p.close_overlay("special", LEFT, left)

        # Closing the window with the title bar's close button ends the program.
        x.close_by_title_bar(window)
        code = x.wait_exit()
        if code != 0:
            raise Failure(f"pelomi ended with exit code {code}")
        log("pelomi ended with exit code 0")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
