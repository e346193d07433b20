"""tangora on the screen: its windows, where their controls stand (client coordinates, as
its forms place them), a driver for its menus and search box, and where it keeps the words it
speaks.
"""

import os
import shutil
import subprocess
import time

from harness.image import is_dark
from harness.run import Failure, die_with_parent, wait_for
from harness.xsession import DOUBLE_CLICK_INTERVAL

TITLE = "Tangora 2005 （ Orvalle 2 ）"
START_SIZE, BROWSE_SIZE, BAR_SIZE = (681, 217), (776, 304), (910, 28)
SEARCH_TITLE = "在当前词库中查找单词"
SETTINGS_TITLE = "浏览设置"

# Client coordinates. The browsing window's lower controls sit in the group box at (8, 232).
GPB = (8, 232)


def gpb(x, y):
    return (GPB[0] + x, GPB[1] + y)


START_ENTER = (600 + 37, 72 + 51)
START_EXIT = (600 + 37, 183 + 14)
BTN_PREV = gpb(472 + 24, 14 + 9)
BTN_NEXT = gpb(608 + 23, 14 + 9)
BTN_SEARCH = gpb(665 + 22, 13 + 11)
BTN_SETTINGS = gpb(665 + 22, 38 + 11)
BTN_BAR = gpb(712 + 22, 13 + 11)
BTN_BACK = gpb(712 + 22, 38 + 11)
# Level radio buttons, left to right and top to bottom as in the window: their places.
RADIOS = {"level1": (88, 16), "supplement": (280, 16), "level2": (88, 40), "level3": (280, 40),
          "level4": (472, 40)}
WORDS = (8, 8, 761, 224)        # the three word lines
MEANING_LINE = (8, 8 + 160, 761, 64)
COUNTER = gpb(522, 15) + (85, 17)  # the label, less the edges of the buttons beside it
BAR_LINE = (185, 5, 685, 16)
BAR_STRIP = (178, 14)  # the picture left of the line: a click there opens no menu
BAR_INTERVAL = 2.6
SEARCH_BOX = (8 + 200, 8 + 12)
SEARCH_BUTTON = (718 + 37, 6 + 14)
BOX_TEXT = (8 + 3, 8 + 3, 680, 19)  # inside the search box's frame
GRID = (9, 33, 783, 215)
SLIDER = (104, 0, 177, 33)
SLIDER_TRACK_RIGHT = (104 + 150, 12)
MEANING_BOX = (8 + 8, 40 + 8)   # CheckBox1 "汉语词意部分可见"
SETTINGS_DONE = (144 + 64, 64 + 12)
# The bar's menu: two steps, separator, five levels, separator, back, separator, the speech
# items and the accent mark, separator, the marks.
MARK_ITEMS = ["标为熟词", "标为生词", "清除标记", "跳过熟词", "记住我的标记"]
MENU_GROUPS = [["上一个单词", "下一个单词"],
               ["日语 1 级词", "日语 2 级补充词", "日语 2 级词", "日语 3 级词", "日语 4 级词"],
               ["返      回"],
               ["朗读", "自动朗读", "显示音调"],
               MARK_ITEMS]
# The word lines' menu: speech and the accent mark, separator, the marks.
WORD_MENU_GROUPS = [["朗读", "自动朗读", "显示音调"], MARK_ITEMS]


def text_pixels(image):
    """Dark pixels: the black text of the grid (its lines and frame are lighter)."""
    return image.count(is_dark)


class Tangora:
    def __init__(self, x):
        self.x = x

    def start_window(self, exe, env=None):
        """Starts tangora on the session and waits for its start window, painted."""
        self.x.launch([exe], env=env)
        return self.wait_start_window("the start window")

    def wait_start_window(self, what):
        start = self.x.wait_visible(what, title=TITLE, size=START_SIZE)
        wait_for("the start window to be painted", lambda: len(self.x.client(start).colours()) > 8)
        return start

    def enter(self, start):
        """Clicks "进   入" on the start window and waits for the browsing window."""
        self.x.click_at(start, *START_ENTER)
        return self.x.wait_visible("the browsing window", title=TITLE, size=BROWSE_SIZE)

    def first_word(self, browse, what="the first word"):
        """The picture of the word lines once the browsing window has drawn its first word."""
        return wait_for(what, lambda: (w := self.x.region(browse, *WORDS)) and
                        len(w.colours()) > 8 and w)

    def radio_marks(self, window):
        """The five radio indicators (not their captions, which may carry a focus frame)."""
        screen = self.x.screen()
        return tuple(screen.crop(window.x + GPB[0] + rx, window.y + GPB[1] + ry, 16, 17)
                     for rx, ry in RADIOS.values())

    def click_radio(self, window, name):
        rx, ry = RADIOS[name]
        self.x.click_at(window, GPB[0] + rx + 7, GPB[1] + ry + 8)

    def menu_items(self, menu, groups=MENU_GROUPS):
        """Finds the centres of the menu's items from its separator lines."""
        img = self.x.client(menu)
        background = img.pixel(menu.width // 2, 2)
        lines = []
        for y in range(3, img.height - 3):  # inside the menu's frame
            row = img.crop(menu.width // 4, y, menu.width // 2, 1)
            colours = row.colours()
            if len(colours) == 1 and next(iter(colours)) != bytes(background):
                if not lines or lines[-1][-1] != y - 1:
                    lines.append([y])
                else:
                    lines[-1].append(y)
        # A separator is a thin line; a highlighted item would give a thick band.
        lines = [l for l in lines if len(l) <= 3]
        if len(lines) != len(groups) - 1:
            raise Failure(f"expected {len(groups) - 1} separators in the menu, "
                          f"found {len(lines)}")
        edges = [0] + [sum(l) / len(l) for l in lines] + [menu.height]
        items = {}
        for group, a, b in zip(groups, edges, edges[1:]):
            step = (b - a) / len(group)
            items.update({name: round(a + step * (i + 0.5)) for i, name in enumerate(group)})
        return items

    def enter_search_text(self, search, text):
        """Clears the search box, types text into it and waits until the box shows it.

        xdotool types a character that the keyboard map lacks by mapping it to a spare key for
        the moment, and Qt drops the first mouse click that follows such a map change. A user
        typing through an input method changes no map; so the typing ends with a click into
        the box itself, which only places the caret there: one double-click interval after
        the first, or the two would be a double click, which selects the text typed."""
        self.x.click_at(search, *SEARCH_BOX)
        clicked = time.monotonic()
        self.x.key("ctrl+a", "BackSpace")
        empty = wait_for("the search box to be cleared", lambda: (b := self.x.region(search, *BOX_TEXT))
                         and text_pixels(b) <= 40 and b)
        self.x.type_text(text)
        self.x.wait_region_change("the typed text to show in the box", search, BOX_TEXT, empty)
        time.sleep(max(0.0, clicked + DOUBLE_CLICK_INTERVAL + 0.1 - time.monotonic()))
        self.x.click_at(search, *SEARCH_BOX)

    def work_elsewhere(self):
        """Starts another program's window, which the window manager makes active."""
        if shutil.which("xmessage") is None:
            raise Failure("xmessage is missing (scripts/deps.sh installs it with x11-utils)")
        other = subprocess.Popen(["xmessage", "-geometry", "+400+400", "another program"],
                                 env=self.x.env(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.x.procs.append(other)
        wid = wait_for("the other program's window",
                       lambda: self.x._run(["xdotool", "search", "--onlyvisible", "--class",
                                            "Xmessage"], check=False).split())
        wait_for("the other program to be active", lambda: self.x.active_window() == int(wid[0]))
        return other

    def _open_menu(self, what, window, place, button):
        before = self.x.window_ids()
        self.x.click_at(window, *place, button=button)
        menu = self.x.wait_new_window(what, before)
        wait_for("the menu to be painted", lambda: len(self.x.client(menu).colours()) > 4)
        return menu

    def open_bar_menu(self, bar):
        return self._open_menu("the bar's menu to open on a left click", bar,
                               (BAR_LINE[0] + 200, BAR_LINE[1] + 8), 1)

    def open_word_menu(self, browse):
        """A right click on the word lines opens their menu, a new window."""
        return self._open_menu("the word lines' menu to open on a right click", browse,
                               (WORDS[0] + WORDS[2] // 2, WORDS[1] + 100), 3)

    def pick(self, menu, item, groups=MENU_GROUPS):
        y = self.menu_items(menu, groups)[item]
        self.x.click_at(menu, menu.width // 2, y)
        self.x.wait_hidden("the menu", menu)


# Speech: tangora writes each word it speaks as a WAV file in a folder of its own in the
# user's runtime folder. A word's own silences (a closure, a doubled consonant) are shorter
# than WORD_GAP.
WORD_GAP = 0.25


def speech_folders(runtime):
    return [os.path.join(runtime, f) for f in os.listdir(runtime) if f.startswith("tangora-speech-")]


def spoken_files(runtime):
    """The words' WAV files in tangora's speech folders (not Open JTalk's scratch files)."""
    return [os.path.join(folder, f) for folder in speech_folders(runtime)
            for f in os.listdir(folder) if f.endswith(".wav") and not f.endswith(".raw.wav")]
