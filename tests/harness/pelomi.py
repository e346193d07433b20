"""pelomi on the screen: its window, where the controls of its chart window stand (client
coordinates, as its forms place them), and a driver that clicks them and reads the drill off
the screen.

The drill's kana is read by comparing it with the 71 kana of its script drawn by ImageMagick
in the same face (Noto Serif CJK JP Bold), after cutting both to the glyph's bounds and
scaling to one size.
"""

import subprocess

from harness.image import is_dark, is_red
from harness.run import Failure, require_tools, wait_for

TITLE = "Pelomi （ Orvalle 1 ）"
SIZE = (858, 465)

# The 71 drill items in drill-number order: hiragana, katakana, answer.
DRILL = [tuple(item.split(":")) for item in """
あ:ア:A い:イ:I う:ウ:U え:エ:E お:オ:O か:カ:KA が:ガ:GA き:キ:KI ぎ:ギ:GI く:ク:KU ぐ:グ:GU
け:ケ:KE げ:ゲ:GE こ:コ:KO ご:ゴ:GO さ:サ:SA ざ:ザ:ZA し:シ:SI じ:ジ:ZI す:ス:SU ず:ズ:ZU
せ:セ:SE ぜ:ゼ:ZE そ:ソ:SO ぞ:ゾ:ZO た:タ:TA だ:ダ:DA ち:チ:TI ぢ:ヂ:DI つ:ツ:TU づ:ヅ:DU
て:テ:TE で:デ:DE と:ト:TO ど:ド:DO な:ナ:NA に:ニ:NI ぬ:ヌ:NU ね:ネ:NE の:ノ:NO は:ハ:HA
ば:バ:BA ぱ:パ:PA ひ:ヒ:HI び:ビ:BI ぴ:ピ:PI ふ:フ:HU ぶ:ブ:BU ぷ:プ:PU へ:ヘ:HE べ:ベ:BE
ぺ:ペ:PE ほ:ホ:HO ぼ:ボ:BO ぽ:ポ:PO ま:マ:MA み:ミ:MI む:ム:MU め:メ:ME も:モ:MO や:ヤ:YA
ゆ:ユ:YU よ:ヨ:YO ら:ラ:RA り:リ:RI る:ル:RU れ:レ:RE ろ:ロ:RO わ:ワ:WA を:ヲ:WO ん:ン:NN
""".split()]

# The answer grid: rows at y = 16 + 24 * row, columns at x = 8, 48, 88, 128, 168; "-" is empty.
ANSWER_ROWS = """
A I U E O / KA KI KU KE KO / SA SI SU SE SO / TA TI TU TE TO / NA NI NU NE NO /
HA HI HU HE HO / MA MI MU ME MO / YA - YU - YO / RA RI RU RE RO / WA - - - WO /
GA GI GU GE GO / ZA ZI ZU ZE ZO / DA DI DU DE DO / BA BI BU BE BO / PA PI PU PE PO / NN
""".split("/")
COLUMNS = (8, 48, 88, 128, 168)

LEFT, RIGHT = (8, 8), (429, 8)     # where the overlays of each half stand
HALF_SHIFT = 424                   # the katakana half of the main panel, right of the hiragana half

# Main panel buttons (client coordinates of their centres), hiragana half.
BUTTONS = {"special": (8 + 216 + 96, 8 + 360 + 12), "drill": (8 + 216 + 96, 8 + 388 + 12),
           "words": (8 + 216 + 96, 8 + 416 + 12)}
# Each overlay's "返 回" button, relative to its panel.
BACK = {"special": (344 + 33, 416 + 12), "words": (8 + 326 + 33, 8 + 400 + 12),
        "drill": (208 + 126 + 33, 8 + 400 + 12)}
# Drill parts, relative to the panel.
KANA = (8 + 8, 8 + 16, 177, 193)
COUNTER = (8 + 0, 232 + 16, 193, 185)
ANSWER_BOX = (208, 8)
# あ, the first label of the hiragana chart, in client coordinates.
CHART_A = (8 + 8 + 8, 8 + 8 + 16, 21, 19)


def half_regions(shift):
    """What a half of the main panel shows apart from its three buttons: the two charts and
    the note box (the buttons may carry a focus frame)."""
    return [(16 + shift, 16, 401, 345), (16 + shift, 312, 201, 137)]


def answer_places():
    """Drill number -> centre of its answer label, relative to the answer group box."""
    by_name = {answer: n for n, (_, _, answer) in enumerate(DRILL, start=1)}
    places = {}
    for row, names in enumerate(ANSWER_ROWS):
        for col, name in enumerate(names.split()):
            if name != "-":
                places[by_name[name]] = (COLUMNS[col] + 12, 16 + 24 * row + 10)
    if len(places) != 71:
        raise Failure("the answer grid of this test is incomplete")
    return places


NORMALISE = ["-colorspace", "gray", "-threshold", "50%", "-trim", "+repage", "-resize", "48x48!",
             "-depth", "8", "gray:-"]
CELL = 48 * 48


class Reader:
    """Reads the drill's big kana and counter off the screen."""

    def __init__(self):
        require_tools(["fc-match"])
        face = subprocess.run(["fc-match", "-f", "%{file}", "Noto Serif CJK JP:bold"],
                              capture_output=True, text=True).stdout.strip()
        if not face:
            raise Failure("fc-match finds no Noto Serif CJK JP Bold")
        self.face = face
        self.hiragana = self._templates([h for h, _, _ in DRILL])
        self.katakana = self._templates([k for _, k, _ in DRILL])
        self.numbers = self._templates([str(n) for n in range(60)])

    def _templates(self, texts):
        argv = ["convert", "-background", "white", "-fill", "black", "-font", self.face,
                "-pointsize", "181"] + [f"label:{t}" for t in texts] + NORMALISE
        raw = subprocess.run(argv, capture_output=True, check=True).stdout
        if len(raw) != CELL * len(texts):
            raise Failure("ImageMagick drew an unexpected number of templates")
        return [raw[i * CELL:(i + 1) * CELL] for i in range(len(texts))]

    @staticmethod
    def _normalise(image):
        return subprocess.run(["convert", "ppm:-"] + NORMALISE, input=image.to_ppm(),
                              capture_output=True, check=True).stdout

    @staticmethod
    def _closest(glyph, templates):
        distances = sorted((sum((a - b) ** 2 for a, b in zip(glyph, t)), i)
                           for i, t in enumerate(templates))
        (best, index), (second, _) = distances[0], distances[1]
        return index, best, second

    def kana(self, image, katakana):
        """The drill number (1 to 71) of the kana in image; fails when the match is unsure."""
        index, best, second = self._closest(self._normalise(image),
                                            self.katakana if katakana else self.hiragana)
        if best * 4 > second:
            raise Failure(f"cannot read the drill's kana: best {best}, next {second}")
        return index + 1

    def number(self, image):
        index, best, second = self._closest(self._normalise(image), self.numbers)
        return index if best * 4 <= second else None


def chart_cell(row, col, katakana=False):
    """The client centre of a kana of the plain chart, by its row and column."""
    ax, ay, aw, ah = CHART_A
    return (ax + aw // 2 + 40 * col + (HALF_SHIFT if katakana else 0), ay + ah // 2 + 24 * row)


class Pelomi:
    def __init__(self, x, window):
        self.x, self.window = x, window

    @staticmethod
    def start(x, exe, title=TITLE, size=SIZE):
        """Starts pelomi on the session and waits for its chart window, painted; the pointer
        is parked off it."""
        x.launch([exe])
        window = x.wait_visible("the chart window", title=title, size=size)
        wait_for("the charts to be painted", lambda: len(x.client(window).colours()) > 16)
        x.park_pointer()
        return Pelomi(x, window)

    def halves(self, shift):
        screen = self.x.screen()
        w = self.window
        return [screen.crop(w.x + rx, w.y + ry, rw, rh) for rx, ry, rw, rh in half_regions(shift)]

    def region(self, panel, rect):
        return self.x.region(self.window, panel[0] + rect[0], panel[1] + rect[1], rect[2], rect[3])

    def flash_click(self, what, cx, cy, w=25, h=21):
        """Presses a clickable label at client centre (cx, cy), sees it turn red, releases it and
        waits until it has its colour back, which is after its click handler has run."""
        rect = (cx - w // 2, cy - h // 2, w, h)
        before = self.x.region(self.window, *rect)
        if before.count(is_red):
            raise Failure(f"{what} is red before it is pressed")
        self.x.press_at(self.window, cx, cy)
        wait_for(f"{what} to turn red while pressed",
                 lambda: self.x.region(self.window, *rect).count(is_red) > 5)
        self.x.release()
        wait_for(f"{what} to get its colour back after the release",
                 lambda: self.x.region(self.window, *rect) == before)
        self.x.park_pointer()  # before its tooltip comes up over the pictures that follow

    def open_overlay(self, name, half):
        shift = 0 if half is LEFT else HALF_SHIFT
        bx, by = BUTTONS[name]
        self.x.click_at(self.window, bx + shift, by)

    def open_drill(self, half, charts=None):
        """Opens the drill over half, which showed charts (the pictures of halves(); by
        default as it shows them now), and returns the picture of its kana once drawn. The
        chart under it is dark where the kana goes too: the drill must first cover it."""
        shift = 0 if half is LEFT else HALF_SHIFT
        charts = charts or self.halves(shift)
        script = "hiragana" if half is LEFT else "katakana"
        self.open_overlay("drill", half)
        wait_for(f"the {script} drill to cover its half",
                 lambda: not all(a.looks_like(b) for a, b in zip(self.halves(shift), charts)))
        return wait_for("the drill's kana", lambda: (k := self.region(half, KANA)) and
                        k.count(is_dark) > 1500 and k)

    def answer_centre(self, half, number):
        """The client centre of the answer label of drill number number, in the drill over
        half."""
        ax, ay = answer_places()[number]
        return half[0] + ANSWER_BOX[0] + ax, half[1] + ANSWER_BOX[1] + ay

    def close_overlay(self, name, half, charts):
        bx, by = BACK[name]
        self.x.click_at(self.window, half[0] + bx, half[1] + by)
        shift = 0 if half is LEFT else HALF_SHIFT
        # The charts come back as they were (glyph edges may be shaded a little differently).
        wait_for(f"the {name} panel to close and show the charts as before",
                 lambda: all(a.looks_like(b) for a, b in zip(self.halves(shift), charts)))
