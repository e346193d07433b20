"""Pictures of the screen: RGB pixels, compared and counted."""

from harness.run import Failure


class Image:
    """An RGB picture, 3 bytes a pixel, row after row."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        """A binary PPM, as ImageMagick's import writes it."""
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected picture format from ImageMagick")
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos + 1:pos + 1 + width * height * 3]
        return Image(width, height, data)

    def to_ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data

    def crop(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        rows = [self.data[(yy * self.width + x0) * 3:(yy * self.width + x1) * 3] for yy in range(y0, y1)]
        return Image(x1 - x0, y1 - y0, b"".join(rows))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, predicate):
        d = self.data
        return sum(1 for i in range(0, len(d), 3) if predicate(d[i], d[i + 1], d[i + 2]))

    def colours(self):
        d = self.data
        return {d[i:i + 3] for i in range(0, len(d), 3)}

    def __eq__(self, other):
        return (self.width, self.height, self.data) == (other.width, other.height, other.data)

    def looks_like(self, other, tolerance=24):
        """Equal but for antialiasing: no colour channel differs by more than tolerance."""
        if (self.width, self.height) != (other.width, other.height):
            return False
        if self.data == other.data:
            return True
        return all(abs(a - b) <= tolerance for a, b in zip(self.data, other.data))


def is_red(r, g, b):
    return r > 200 and g < 80 and b < 80


def is_dark(r, g, b):
    """Black text (the lines and frames around it are lighter)."""
    return r + g + b < 200
