"""Pointer and key events sent straight to the X server with the XTEST extension over a
connection of our own: no process is started per event (as with xdotool), so an event goes
out when asked, spacings between clicks hold to a millisecond, and the benchmark knows when
each event happened.

Only the X protocol itself, as xsession's picture reader speaks it.
"""

import socket
import struct
import time

from xsession import Failure

BUTTON_PRESS, BUTTON_RELEASE, KEY_PRESS, KEY_RELEASE, MOTION = 4, 5, 2, 3, 6


class XInput:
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
        formats = setup[21]
        self.min_keycode, self.max_keycode = setup[26], setup[27]
        self.root, = struct.unpack_from("<I", setup, 32 + (vendor_len + 3) // 4 * 4 + 8 * formats)
        self.opcode = self._extension(b"XTEST")
        self.keycodes = {}

    def _read(self, n):
        chunks, got = [], 0
        while got < n:
            chunk = self.sock.recv(n - got)
            if not chunk:
                raise Failure("the X server closed the connection")
            chunks.append(chunk)
            got += len(chunk)
        return b"".join(chunks)

    def _reply(self):
        while True:
            reply = self._read(32)
            if reply[0] == 1:
                extra, = struct.unpack_from("<I", reply, 4)
                return reply + self._read(extra * 4)
            if reply[0] == 0:
                raise Failure(f"X error {reply[1]}")
            # An event (this connection selects none but those every client gets): skip it.

    def _extension(self, name):
        pad = (4 - len(name) % 4) % 4
        self.sock.sendall(struct.pack("<BxHHxx", 98, 2 + (len(name) + pad) // 4, len(name)) +
                          name + b"\0" * pad)
        reply = self._reply()
        if not reply[8]:
            raise Failure(f"the X server has no {name.decode()} extension")
        return reply[9]

    def sync(self):
        """Returns once the server has handled every request sent before (GetInputFocus)."""
        self.sock.sendall(struct.pack("<BxH", 43, 1))
        self._reply()

    def _fake(self, kind, detail, x=0, y=0):
        self.sock.sendall(struct.pack("<BBHBBxxIIxxxxxxxxhhxxxxxxxB", self.opcode, 2, 9, kind,
                                      detail, 0, self.root if kind == MOTION else 0, x, y, 0))

    def _sent(self, kind, detail, x=0, y=0):
        """Sends one event and returns the time.monotonic() it went out at, once the server
        has handled it."""
        at = time.monotonic()
        self._fake(kind, detail, x, y)
        self.sync()
        return at

    def move(self, x, y):
        return self._sent(MOTION, 0, x, y)

    def press(self, button=1):
        return self._sent(BUTTON_PRESS, button)

    def release(self, button=1):
        return self._sent(BUTTON_RELEASE, button)

    def click(self, x, y, hold=0.03):
        """Moves to (x, y), presses and releases after hold seconds: the release's time."""
        self.move(x, y)
        self.press()
        time.sleep(hold)
        return self.release()

    def keycode(self, keysym):
        if keysym not in self.keycodes:
            count = self.max_keycode - self.min_keycode + 1
            self.sock.sendall(struct.pack("<BxHBBxx", 101, 2, self.min_keycode, count))
            reply = self._reply()
            per = reply[1]
            syms = struct.unpack_from(f"<{per * count}I", reply, 32)
            for k in range(count):
                for sym in syms[k * per:(k + 1) * per]:
                    self.keycodes.setdefault(sym, self.min_keycode + k)
            if keysym not in self.keycodes:
                raise Failure(f"no key gives keysym {keysym:#x}")
        return self.keycodes[keysym]

    def key_press(self, keysym):
        return self._sent(KEY_PRESS, self.keycode(keysym))

    def key_release(self, keysym):
        return self._sent(KEY_RELEASE, self.keycode(keysym))

    def close(self):
        self.sock.close()
