#!/usr/bin/env python3
"""tangora end to end, on a real X server with a window manager, driven by mouse and keys.

start window -> Return on "进   入" -> the word lines' menu -> next / previous (with wrap-around),
→ / ← -> level 3 -> mini bar (its timer left alone when the learner comes back from another
program) and its menu (next word, the menu key and Shift+F10, level 4, back) -> search ("かい",
kept over a minimise and restore, then a text nobody holds) -> close -> settings (slider,
meaning line hidden and shown again) -> back -> Exit, exit code 0.

Usage: tangora_e2e.py <path to tangora> <artefact folder>
"""

import sys
import time

from harness.run import Failure, log, run_test, wait_for
from harness.tangora import (BAR_INTERVAL, BAR_LINE, BAR_STRIP, BOX_TEXT, BTN_BACK, BTN_BAR, BTN_NEXT,
                             BTN_PREV, BTN_SEARCH, BTN_SETTINGS, COUNTER, GRID, MEANING_BOX,
                             MEANING_LINE, SEARCH_BUTTON, SEARCH_TITLE, SETTINGS_DONE, SETTINGS_TITLE,
                             SLIDER, SLIDER_TRACK_RIGHT, START_EXIT, TITLE, WORD_MENU_GROUPS, WORDS, Tangora,
                             text_pixels)
from harness.xsession import XSession


def settled(x, window, rect):
    """The region once two pictures of it a moment apart agree: no paint under way."""
    last = [x.region(window, *rect)]

    def same():
        time.sleep(0.2)
        now = x.region(window, *rect)
        found = now == last[0] and now
        last[0] = now
        return found
    return wait_for("the window to settle", same)


def navy_pixels(image):
    """Pixels of the meaning line's navy text."""
    return image.count(lambda r, g, b: b > 90 and r < 70 and g < 70)


def main(exe, artefacts):
    with XSession("tangora", artefacts) as x:
        t = Tangora(x)
        x.launch([exe])
        sw, sh = x.screen_size()

        # Start window: borderless, centred, topmost, the only window.
        start = x.wait_visible("the start window", title=TITLE, size=(681, 217))
        x.wait_only_visible("the start window", start)
        if (start.x, start.y) != ((sw - 681) // 2, (sh - 217) // 2):
            raise Failure(f"start window not centred: {start}")
        if not x.is_above(start):
            raise Failure("start window is not kept above other windows")
        wait_for("the start window to be painted", lambda: len(x.client(start).colours()) > 8)
        x.shot("start", start)

        # Enter: the start window hands over to the browsing window, level 4 loaded. The Return
        # key on "进   入", which has the focus, does what a click does.
        wait_for("the start window to be active", lambda: x.active_window() == start.id)
        x.key("Return")
        browse = x.wait_visible("the browsing window", title=TITLE, size=(776, 304))
        x.wait_hidden("the start window", start)
        x.wait_only_visible("the browsing window", browse)
        if x.is_above(browse):
            raise Failure("the browsing window must not be topmost")
        if x.size_hints(browse) != ((776, 304), (776, 304)):
            raise Failure(f"browsing window is resizable: {x.size_hints(browse)}")
        cx, cy = browse.x + browse.width // 2, browse.y + browse.height // 2
        if abs(cx - sw // 2) > 30 or abs(cy - sh // 2) > 30:
            raise Failure(f"browsing window not centred: {browse}")
        words0 = wait_for("the first level-4 word", lambda: (w := x.region(browse, *WORDS)) and
                          len(w.colours()) > 8 and w)
        counter0 = x.region(browse, *COUNTER)
        marks_level4 = t.radio_marks(browse)
        x.shot("browse-level4", browse)

        # The word lines' menu (speech, the accent mark, the marks); Escape closes it and the
        # word stays.
        menu = t.open_word_menu(browse)
        t.menu_items(menu, WORD_MENU_GROUPS)
        if menu.height > 240:
            raise Failure(f"the word lines' menu is {menu.height} pixels high, not eight items")
        x.shot("word-menu")
        x.key("Escape")
        x.wait_hidden("the word lines' menu", menu)
        x.wait_region_equal("the word to stay after the menu", browse, WORDS, words0)
        x.wait_region_equal("the counter to stay after the menu", browse, COUNTER, counter0)

        # Next shows another word and count; previous brings back exactly the first picture.
        x.click_at(browse, *BTN_NEXT)
        x.wait_region_change("next to show another word", browse, WORDS, words0)
        x.wait_region_change("next to move the counter", browse, COUNTER, counter0)
        x.shot("browse-next", browse)
        x.click_at(browse, *BTN_PREV)
        x.wait_region_equal("previous to show the first word again", browse, WORDS, words0)
        x.wait_region_equal("previous to show 1/731 again", browse, COUNTER, counter0)
        # Previous on word 1 wraps to the last word; next wraps back to word 1.
        x.click_at(browse, *BTN_PREV)
        x.wait_region_change("previous on word 1 to wrap to the last word", browse, COUNTER, counter0)
        x.shot("browse-wrapped-to-last", browse)
        x.click_at(browse, *BTN_NEXT)
        x.wait_region_equal("next on the last word to wrap to word 1", browse, WORDS, words0)
        x.wait_region_equal("next on the last word to wrap to 1/731", browse, COUNTER, counter0)

        # → and ← step as the buttons do, whichever control has the focus.
        x.key("Right")
        x.wait_region_change("→ to show the next word", browse, WORDS, words0)
        x.key("Left")
        x.wait_region_equal("← to show the first word again", browse, WORDS, words0)
        x.wait_region_equal("← to show 1/731 again", browse, COUNTER, counter0)

        # Level 3: its first word and count; only its radio button is checked.
        t.click_radio(browse, "level3")
        x.wait_region_change("level 3 to load", browse, COUNTER, counter0)
        x.wait_region_change("level 3's first word", browse, WORDS, words0)
        marks_level3 = wait_for("the level-3 radio button to be checked",
                                lambda: (m := t.radio_marks(browse)) != marks_level4 and m)
        counter3 = x.region(browse, *COUNTER)
        x.shot("browse-level3", browse)

        # Mini bar: the browsing window hides; the strip stands at 33,0, topmost.
        x.click_at(browse, *BTN_BAR)
        bar = x.wait_visible("the mini bar", size=(910, 28))
        x.wait_hidden("the browsing window", browse)
        x.wait_only_visible("the mini bar", bar)
        if (bar.x, bar.y) != (33, 0):
            raise Failure(f"mini bar not at 33,0: {bar}")
        if not x.is_above(bar):
            raise Failure("mini bar is not kept above other windows")
        x.shot("bar", bar)

        # Back from another program, a click on the bar makes it active again without
        # restarting its timer: the next step comes one interval after the last one. Timed
        # from a step seen while the other program is active, half an interval before the
        # click (again, should the machine stall past the next step).
        other = t.work_elsewhere()
        while True:
            line = x.wait_region_change("the bar's timed step", bar, BAR_LINE,
                                        x.region(bar, *BAR_LINE), timeout=BAR_INTERVAL + 2)
            stepped = time.monotonic()
            time.sleep(BAR_INTERVAL / 2)
            if x.region(bar, *BAR_LINE) == line:
                break
        x.click_at(bar, *BAR_STRIP)
        wait_for("the bar to be active again", lambda: x.active_window() == bar.id)
        x.wait_region_change("the bar's next timed step", bar, BAR_LINE, line,
                             timeout=BAR_INTERVAL + 2)
        late = time.monotonic() - stepped - BAR_INTERVAL
        log(f"the step after coming back came {late:+.2f} s from when it was due")
        if late > 0.6:
            raise Failure(f"activating the bar again delayed its next step by {late:.1f} s")
        other.terminate()
        other.wait()
        x.wait_only_visible("the mini bar", bar)

        # A left click on the line opens the menu; "下一个单词" writes a new line.
        line0 = x.region(bar, *BAR_LINE)
        menu = t.open_bar_menu(bar)
        x.shot("bar-menu")
        t.pick(menu, "下一个单词")
        x.wait_region_change("the bar's next word", bar, BAR_LINE, line0)
        x.shot("bar-next-word", bar)

        # From the keyboard: the menu key and Shift+F10 open the menu, Escape closes it.
        wait_for("the bar to be active", lambda: x.active_window() == bar.id)
        for keys in ("Menu", "shift+F10"):
            shown = x.window_ids()
            x.key(keys)
            menu = x.wait_new_window(f"{keys} to open the bar's menu", shown)
            x.key("Escape")
            x.wait_hidden(f"the menu {keys} opened", menu)

        # Level 4 from the menu checks the browsing window's level-4 radio button.
        menu = t.open_bar_menu(bar)
        t.pick(menu, "日语 4 级词")
        x.assert_running()

        # "返      回": the bar hides and the browsing window comes back, on level 4.
        menu = t.open_bar_menu(bar)
        x.shot("bar-menu-before-back")
        t.pick(menu, "返      回")
        x.wait_hidden("the mini bar", bar)
        browse = x.wait_visible("the browsing window again", title=TITLE, size=(776, 304))
        x.wait_only_visible("the browsing window", browse)
        wait_for("the bar's level choice to show in the browsing window",
                 lambda: t.radio_marks(browse) == marks_level4)
        if x.region(browse, *COUNTER) == counter3:
            raise Failure("the counter still shows level 3 after choosing level 4 in the bar")
        x.shot("browse-after-bar", browse)
        # The bar's timer stops with the bar: nothing steps the word any more (auto-browse is
        # off). One full bar interval (2600 ms) and a margin must pass without a change.
        counter = x.region(browse, *COUNTER)
        time.sleep(3.5)
        if x.region(browse, *COUNTER) != counter:
            x.shot("stepping-after-bar-closed", browse)
            raise Failure("the word goes on stepping after the mini bar was closed")

        # Search: the window opens listing the words with あ; "かい" lists others; a text that
        # no entry holds leaves the grid empty.
        x.click_at(browse, *BTN_SEARCH)
        search = x.wait_settled("the search window",
                                x.wait_visible("the search window", title=SEARCH_TITLE, size=(801, 257)))
        x.wait_hidden("the browsing window", browse)
        x.wait_only_visible("the search window", search)
        grid_a = wait_for("the results for あ", lambda: (g := x.region(search, *GRID)) and
                          text_pixels(g) > 1000 and g)
        x.shot("search-a", search)
        t.enter_search_text(search, "かい")
        x.click_at(search, *SEARCH_BUTTON)
        grid_kai = x.wait_region_change("the results for かい", search, GRID, grid_a)
        if text_pixels(grid_kai) < 200:
            raise Failure("the search for かい listed nothing")
        x.shot("search-kai", search)
        # Minimised and restored, the window keeps the learner's text and results.
        box_kai = settled(x, search, BOX_TEXT)
        grid_kai = settled(x, search, GRID)
        x.minimise(search, sync=True)
        x.wait_hidden("the minimised search window", search)
        x.activate(search, sync=True)
        search = x.wait_settled("the restored search window", search, place=(search.x, search.y))
        wait_for("the restored window to show かい and its results",
                 lambda: x.region(search, *BOX_TEXT) == box_kai and x.region(search, *GRID) == grid_kai)
        x.shot("search-kai-restored", search)
        t.enter_search_text(search, "zzq")
        x.click_at(search, *SEARCH_BUTTON)
        wait_for("a search that finds nothing to leave an empty grid",
                 lambda: text_pixels(x.region(search, *GRID)) == 0)
        x.shot("search-nothing", search)

        # Closing the search window with the title bar's close button hands back.
        x.close_by_title_bar(search)
        x.wait_hidden("the search window", search)
        browse = x.wait_visible("the browsing window after the search", title=TITLE, size=(776, 304))
        x.wait_only_visible("the browsing window", browse)

        # The meaning line in navy, before the dialog opens at the centre of the screen, over it.
        if not navy_pixels(x.region(browse, *MEANING_LINE)):
            raise Failure("no meaning on the browsing window's bottom line")
        # Settings: modal over the browsing window, which stays visible.
        x.click_at(browse, *BTN_SETTINGS)
        dialog = x.wait_visible("the settings dialog", title=SETTINGS_TITLE, size=(279, 97))
        if browse.id not in [w.id for w in x.visible_windows()]:
            raise Failure("the browsing window hid behind the settings dialog")
        wait_for("the dialog to be painted", lambda: len(x.client(dialog).colours()) > 8)
        x.shot("settings", dialog)
        slider0 = x.region(dialog, *SLIDER)
        x.click_at(dialog, *SLIDER_TRACK_RIGHT)
        slider1 = x.wait_region_change("a click on the track to move the slider", dialog, SLIDER, slider0)
        x.key("Right", "Right")
        x.wait_region_change("the arrow keys to move the slider", dialog, SLIDER, slider1)
        # "汉语词意部分可见" off hides the meaning line (navy text); on again shows it.
        x.click_at(dialog, *MEANING_BOX)
        x.shot("settings-changed")
        x.click_at(dialog, *SETTINGS_DONE)
        x.wait_hidden("the settings dialog", dialog)
        x.wait_only_visible("the browsing window", browse)
        wait_for("the meaning line to be hidden",
                 lambda: navy_pixels(x.region(browse, *MEANING_LINE)) == 0)
        x.shot("browse-meaning-hidden", browse)
        x.click_at(browse, *BTN_SETTINGS)
        dialog = x.wait_visible("the settings dialog again", title=SETTINGS_TITLE, size=(279, 97))
        x.click_at(dialog, *MEANING_BOX)
        x.click_at(dialog, *SETTINGS_DONE)
        x.wait_hidden("the settings dialog", dialog)
        wait_for("the meaning line to show again",
                 lambda: navy_pixels(x.region(browse, *MEANING_LINE)) > 50)
        x.shot("browse-meaning-shown", browse)

        # Back to the start window, still topmost; Exit ends the program with code 0.
        x.click_at(browse, *BTN_BACK)
        x.wait_hidden("the browsing window", browse)
        start = x.wait_visible("the start window again", title=TITLE, size=(681, 217))
        x.wait_only_visible("the start window", start)
        if not x.is_above(start):
            raise Failure("start window lost its topmost state")
        x.shot("start-again", start)
        x.click_at(start, *START_EXIT)
        code = x.wait_exit()
        if code != 0:
            raise Failure(f"tangora ended with exit code {code}")
        log("tangora ended with exit code 0")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(run_test(lambda: main(sys.argv[1], sys.argv[2])))
