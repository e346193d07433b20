#!/usr/bin/env python3
"""Both programs at QT_SCALE_FACTOR=2 lay out as at 1.

Each window is pictured at scale 1 and at scale 2 on the same X server size. At scale 2 every
window must be exactly twice as large (nothing cut off), the mini bar must stand at twice
33,0, and the scale-2 picture scaled down by half must look like the scale-1 picture: the root
mean square difference of the two, both slightly blurred (ImageMagick compare -metric RMSE,
0 to 1), stays under TOLERANCE. Text is drawn anew at twice the size, so the pictures are
never identical (0.005 to 0.015 here); the log shows, as a yardstick, what the same picture
shifted by 3 pixels gives (0.027 to 0.08).

Usage: scale_e2e.py <path to tangora> <path to pelomi> <artefact folder>
"""

import os
import subprocess
import sys

import harness.pelomi as pe
import harness.tangora as te
from harness.run import Failure, log, run_test, wait_for
from harness.xsession import XSession

TOLERANCE = 0.022
SCREEN = "2560x1600x24"


def painted(x, window, colours=16):
    wait_for("the window to be painted", lambda: len(x.client(window).colours()) > colours)


class Scaled:
    """Clicks and waits at client coordinates given at scale 1."""

    def __init__(self, x, factor):
        self.x, self.f = x, factor

    def click(self, window, point):
        self.x.click_at(window, point[0] * self.f, point[1] * self.f)

    def keep(self, name, window, pictures, sizes):
        window = self.x.window(window.id)  # where it stands now: it may have been moved since
        path = self.x.shot(name, window)
        pictures[name] = path
        sizes[name] = (window.width, window.height, window.x, window.y)


def tangora_pictures(exe, artefacts, factor, pictures, sizes):
    with XSession(f"tangora-x{factor}", artefacts, screen=SCREEN,
                  env={"QT_SCALE_FACTOR": str(factor)}) as x:
        s = Scaled(x, factor)
        x.launch([exe])
        start = x.wait_visible("the start window", title=te.TITLE)
        painted(x, start)
        s.keep("tangora-start", start, pictures, sizes)

        s.click(start, te.START_ENTER)
        browse = x.wait_visible("the browsing window", title=te.TITLE,
                                size=(776 * factor, 304 * factor))
        wait_for("the first word", lambda: te.text_pixels(x.client(browse)) > 2000)
        s.keep("tangora-browse", browse, pictures, sizes)

        s.click(browse, te.BTN_SETTINGS)
        dialog = x.wait_visible("the settings dialog", title=te.SETTINGS_TITLE)
        painted(x, dialog)
        s.keep("tangora-settings", dialog, pictures, sizes)
        s.click(dialog, te.SETTINGS_DONE)
        x.wait_hidden("the settings dialog", dialog)

        s.click(browse, te.BTN_SEARCH)
        search = x.wait_visible("the search window", title=te.SEARCH_TITLE)
        wait_for("the results for あ", lambda: te.text_pixels(x.client(search)) > 2000)
        s.keep("tangora-search", search, pictures, sizes)
        x.close_by_title_bar(x.window(search.id))
        x.wait_hidden("the search window", search)

        browse = x.wait_visible("the browsing window again", title=te.TITLE)
        s.click(browse, te.BTN_BAR)
        bar = x.wait_visible("the mini bar", size=(910 * factor, 28 * factor))
        painted(x, bar, colours=8)
        s.keep("tangora-bar", bar, pictures, sizes)


def pelomi_pictures(exe, artefacts, factor, pictures, sizes):
    with XSession(f"pelomi-x{factor}", artefacts, screen=SCREEN,
                  env={"QT_SCALE_FACTOR": str(factor)}) as x:
        s = Scaled(x, factor)
        x.launch([exe])
        window = x.wait_visible("the chart window", title=pe.TITLE)
        painted(x, window)
        s.keep("pelomi-charts", window, pictures, sizes)
        before = x.client(window)
        s.click(window, pe.BUTTONS["words"])
        wait_for("the hiragana words panel", lambda: x.client(window) != before)
        bx, by = pe.BUTTONS["special"]
        s.click(window, (bx + pe.HALF_SHIFT, by))
        wait_for("the katakana special panel", lambda: x.client(window) != before)
        x.park_pointer()
        s.keep("pelomi-panels", window, pictures, sizes)


def rmse(a, b, out):
    """Root mean square difference (0 to 1) of two pictures, both softened first by a blur of
    1.5 pixels: glyphs drawn at twice the size and halved differ from glyphs drawn at scale 1
    in their edge shading, not in where they stand."""
    soft = []
    for n, picture in enumerate((a, b)):
        path = f"{out}.{n}.png"
        subprocess.run(["convert", picture, "-blur", "0x1.5", path], check=True)
        soft.append(path)
    result = subprocess.run(["compare", "-metric", "RMSE", soft[0], soft[1], out],
                            capture_output=True, text=True)
    for path in soft:
        os.remove(path)
    # compare prints "absolute (normalised)" on stderr and exits 1 when the pictures differ.
    text = result.stderr.strip()
    try:
        return float(text.split("(")[1].split(")")[0])
    except (IndexError, ValueError):
        raise Failure(f"compare gave no figure: {text}")


def main(tangora, pelomi, artefacts):
    pictures, sizes = {1: {}, 2: {}}, {1: {}, 2: {}}
    for factor in (1, 2):
        tangora_pictures(tangora, os.path.join(artefacts, f"tangora-x{factor}"), factor,
                         pictures[factor], sizes[factor])
        pelomi_pictures(pelomi, os.path.join(artefacts, f"pelomi-x{factor}"), factor,
                        pictures[factor], sizes[factor])

    failures = []
    for name, one in pictures[1].items():
        w1, h1, x1, y1 = sizes[1][name]
        w2, h2, x2, y2 = sizes[2][name]
        if (w2, h2) != (2 * w1, 2 * h1):
            failures.append(f"{name}: {w1}x{h1} at scale 1 but {w2}x{h2} at scale 2")
            continue
        half = os.path.join(artefacts, f"{name}-x2-halved.png")
        subprocess.run(["convert", pictures[2][name], "-filter", "box", "-resize", "50%", half], check=True)
        shifted = os.path.join(artefacts, f"{name}-x1-shifted.png")
        subprocess.run(["convert", one, "-roll", "+3+0", shifted], check=True)
        diff = rmse(one, half, os.path.join(artefacts, f"{name}-diff.png"))
        yardstick = rmse(one, shifted, os.path.join(artefacts, f"{name}-shifted-diff.png"))
        log(f"{name}: {w1}x{h1} -> {w2}x{h2}; RMSE {diff:.4f} (3-pixel shift: {yardstick:.4f})")
        if diff > TOLERANCE:
            failures.append(f"{name}: the scale-2 picture differs from scale 1 (RMSE {diff:.4f})")
    bar1, bar2 = sizes[1]["tangora-bar"], sizes[2]["tangora-bar"]
    if (bar1[2], bar1[3]) != (33, 0) or (bar2[2], bar2[3]) != (66, 0):
        failures.append(f"mini bar at {bar1[2:]} and {bar2[2:]}, not at 33,0 and 66,0")
    if failures:
        raise Failure("; ".join(failures))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(*sys.argv[1:4])))
