#!/usr/bin/env python3
"""tangora's mini bar on XWayland, as a Wayland desktop runs it: its margins beside the strip
show what lies below, neither black (what Xwayland draws where a window's shape cuts it) nor the
red of the colour key, and the strip and its line are drawn.

weston (X11 back end, in a private Xvfb) with Xwayland; real X input through XTEST on Xwayland;
the pictures are weston's output.

Usage: xwayland_e2e.py <path to tangora> <artefact folder>
"""

import sys

import harness.tangora as te
from harness.image import is_red
from harness.run import Failure, log, run_test, wait_for
from harness.xwayland import XwaylandSession

BAR_SIZE = (910, 28)
STRIP = (173, 881)  # the strip's columns in the bar; left and right of it the margins


def is_black(r, g, b):
    return r + g + b < 12


def main(tangora, artifacts):
    with XwaylandSession("xwayland", artifacts) as x:
        t = te.Tangora(x)
        # weston's window manager moves a window after it is mapped: clicks wait for it to rest.
        start = x.wait_settled("the start window", t.start_window(tangora))
        x.shot("start")
        browse = t.enter(start)
        t.first_word(browse)
        browse = x.wait_settled("the browsing window", browse)
        x.click_at(browse, *te.BTN_BAR)
        bar = x.wait_settled("the mini bar", x.wait_visible("the mini bar", size=BAR_SIZE))
        line = wait_for("the bar's line to be drawn",
                        lambda: (img := x.region(bar, *te.BAR_LINE)) and len(img.colours()) > 8 and img)
        x.shot("bar")
        picture = x.client(bar)
        margins = [picture.crop(0, 0, STRIP[0], bar.height),
                   picture.crop(STRIP[1], 0, bar.width - STRIP[1], bar.height)]
        pixels = sum(m.width * m.height for m in margins)
        black = sum(m.count(is_black) for m in margins)
        red = sum(m.count(is_red) for m in margins)
        log(f"bar {bar}: of {pixels} margin pixels {black} black, {red} red; "
            f"line {len(line.colours())} colours")
        if black > pixels // 50:
            raise Failure(f"{black} of the bar's {pixels} margin pixels are black: its shape is "
                          "cut, not see-through")
        if red:
            raise Failure(f"{red} of the bar's margin pixels show the colour key's red")
        # The pictures are weston's, the places Xwayland's: the strip seen where the bar stands
        # shows that the two agree, so the margins looked at are the bar's.
        strip = picture.crop(STRIP[0] + 8, 3, STRIP[1] - STRIP[0] - 16, bar.height - 6)
        light_blue = strip.count(lambda r, g, b: b > 180 and b > r + 20 and b >= g)
        if light_blue < strip.width * strip.height * 3 // 4:
            raise Failure(f"the bar's strip is not where the bar stands ({light_blue} of "
                          f"{strip.width * strip.height} pixels light blue)")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
