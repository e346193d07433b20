"""Just enough of the X protocol, over a connection of our own: the screen's pixels
(GetImage), far faster than starting ImageMagick for every picture, and pointer and key
events sent with the XTEST extension. No process is started per event (as with xdotool), so
an event goes out when asked, spacings between clicks hold to a millisecond, and a benchmark
knows when each event happened: each call returns once the server has handled its event.

Xvfb here runs without access control on its local socket.
"""

import socket
import struct
import time

from harness.image import Image
from harness.run import Failure

BUTTON_PRESS, BUTTON_RELEASE, KEY_PRESS, KEY_RELEASE, MOTION = 4, 5, 2, 3, 6

# The keysyms of the keys the tests press by name; a single character is its own keysym.
KEYSYMS = {"space": 0x20, "BackSpace": 0xff08, "Tab": 0xff09, "Return": 0xff0d,
           "Escape": 0xff1b, "Left": 0xff51, "Up": 0xff52, "Right": 0xff53, "Down": 0xff54,
           "Menu": 0xff67, "F10": 0xffc7, "shift": 0xffe1, "ctrl": 0xffe3}


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    raise Failure(f"no keysym known for the key {name!r}")


class XConnection:
    def __init__(self, display):
        number = int(display.lstrip(":").split(".")[0])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise Failure("the X server refused the connection")
        setup = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        # After the 8-byte head: release, id base, id mask, motion buffer (4 bytes each),
        # vendor length, maximum request (2 each), screens, formats, image and bitmap order,
        # scanline unit and pad, minimum and maximum keycode (1 each), 4 unused = 32 bytes;
        # then the vendor, the pixmap formats (8 bytes each) and the first screen.
        vendor_len, = struct.unpack_from("<H", setup, 16)
        formats, image_order = setup[21], setup[22]
        self.min_keycode, self.max_keycode = setup[26], setup[27]
        pos = 32 + (vendor_len + 3) // 4 * 4
        bpp = {}
        for _ in range(formats):
            depth, bits = setup[pos], setup[pos + 1]
            bpp[depth] = bits
            pos += 8
        self.root, = struct.unpack_from("<I", setup, pos)
        root_depth = setup[pos + 38]
        # Whether GetImage gives the 32-bit BGRX pixels that get_image reads.
        self.reads_pixels = image_order == 0 and bpp.get(root_depth) == 32 and root_depth == 24
        self.xtest = None
        self.keycodes = {}

    def _read(self, n):
        chunks, got = [], 0
        while got < n:
            chunk = self.sock.recv(min(n - got, 1 << 20))
            if not chunk:
                raise Failure("the X server closed the connection")
            chunks.append(chunk)
            got += len(chunk)
        return b"".join(chunks)

    def _reply(self, what):
        """The reply to the last request, with its extra data."""
        while True:
            reply = self._read(32)
            if reply[0] == 1:
                extra, = struct.unpack_from("<I", reply, 4)
                return reply + self._read(extra * 4)
            if reply[0] == 0:
                raise Failure(f"{what} failed (X error {reply[1]})")
            # An event that every client gets (MappingNotify when xdotool remaps a key): skip it.

    def close(self):
        self.sock.close()

    # -- pixels ------------------------------------------------------------------------------

    def get_image(self, x, y, w, h):
        # GetImage: opcode 73, format ZPixmap (2), request length 5 words.
        self.sock.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, x, y, w, h, 0xFFFFFFFF))
        data = self._reply(f"GetImage {w}x{h}+{x}+{y}")[32:]
        rgb = bytearray(w * h * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return Image(w, h, bytes(rgb))

    # -- input -------------------------------------------------------------------------------

    def _xtest_opcode(self):
        if self.xtest is None:
            name = b"XTEST"
            pad = (4 - len(name) % 4) % 4
            # QueryExtension: opcode 98.
            self.sock.sendall(struct.pack("<BxHHxx", 98, 2 + (len(name) + pad) // 4, len(name)) +
                              name + b"\0" * pad)
            reply = self._reply("QueryExtension")
            if not reply[8]:
                raise Failure("the X server has no XTEST extension")
            self.xtest = reply[9]
        return self.xtest

    def sync(self):
        """Returns once the server has handled every request sent before (GetInputFocus)."""
        self.sock.sendall(struct.pack("<BxH", 43, 1))
        self._reply("GetInputFocus")

    def _sent(self, kind, detail, x=0, y=0):
        """Sends one event (XTEST FakeInput) and returns the time.monotonic() it went out at,
        once the server has handled it."""
        at = time.monotonic()
        self.sock.sendall(struct.pack("<BBHBBxxIIxxxxxxxxhhxxxxxxxB", self._xtest_opcode(), 2, 9,
                                      kind, detail, 0, self.root if kind == MOTION else 0, x, y, 0))
        self.sync()
        return at

    def move(self, x, y):
        return self._sent(MOTION, 0, x, y)

    def press(self, button=1):
        return self._sent(BUTTON_PRESS, button)

    def release(self, button=1):
        return self._sent(BUTTON_RELEASE, button)

    def click(self, x, y, button=1, hold=0.03):
        """Moves to (x, y), presses and releases after hold seconds: the release's time."""
        self.move(x, y)
        self.press(button)
        time.sleep(hold)
        return self.release(button)

    def keycode(self, sym):
        if sym not in self.keycodes:
            count = self.max_keycode - self.min_keycode + 1
            # GetKeyboardMapping: opcode 101. A keysym is found in any column of a keycode.
            self.sock.sendall(struct.pack("<BxHBBxx", 101, 2, self.min_keycode, count))
            reply = self._reply("GetKeyboardMapping")
            per = reply[1]
            syms = struct.unpack_from(f"<{per * count}I", reply, 32)
            for k in range(count):
                for found in syms[k * per:(k + 1) * per]:
                    self.keycodes.setdefault(found, self.min_keycode + k)
            if sym not in self.keycodes:
                raise Failure(f"no key gives keysym {sym:#x}")
        return self.keycodes[sym]

    def key_press(self, sym):
        return self._sent(KEY_PRESS, self.keycode(sym))

    def key_release(self, sym):
        return self._sent(KEY_RELEASE, self.keycode(sym))

    def keys(self, *combinations, delay=0.06):
        """Presses and releases each key combination in turn ("Return", "shift+Tab",
        "ctrl+a"), each held for half of delay and the next pressed delay after it."""
        for combination in combinations:
            syms = [keysym(name) for name in combination.split("+")]
            for sym in syms:
                self.key_press(sym)
            time.sleep(delay / 2)
            for sym in reversed(syms):
                self.key_release(sym)
            time.sleep(delay / 2)
