"""A small painter for the game's pictures.

Shapes are sampled SCALE x SCALE times per pixel on a Canvas and averaged down into an Image, so
their edges come out with partial alpha. Glows are soft alpha ramps. Colours are (r, g, b, a)
with r, g, b in 0..255 and a in 0..1; a shape's colour may also be a function of the point
(x, y) in pixel units, for shading. Only +, -, *, / and sqrt are used, so the result is the same
bytes on every IEEE machine.
"""

from math import sqrt

SCALE = 4


def mix(c0, c1, t):
    """The colour t of the way from c0 to c1 (t is clamped to 0..1)."""
    t = min(1.0, max(0.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


def _colour_at(colour, x, y):
    return colour(x, y) if callable(colour) else colour


class Image:
    """Pixels as premultiplied floats [r, g, b, a], rows top to bottom."""

    def __init__(self, width, height, background=(0, 0, 0, 0.0)):
        self.width = width
        self.height = height
        r, g, b, a = background
        self.pixels = [[r * a, g * a, b * a, a] for _ in range(width * height)]

    def over(self, source, dx=0, dy=0, mask=None, recolour=None):
        """Composites `source` with its top-left at (dx, dy).

        `mask`, an Image of the source's size, keeps the source only as far as the mask's alpha;
        `recolour` maps each source pixel's straight (r, g, b, a) to a new one.
        """
        w, h = source.width, source.height
        for y in range(h):
            ty = dy + y
            if not 0 <= ty < self.height:
                continue
            for x in range(w):
                tx = dx + x
                if not 0 <= tx < self.width:
                    continue
                sr, sg, sb, sa = source.pixels[y * w + x]
                if mask:
                    keep = mask.pixels[y * w + x][3]
                    sr, sg, sb, sa = sr * keep, sg * keep, sb * keep, sa * keep
                if sa <= 0.0:
                    continue
                if recolour:
                    r, g, b, sa = recolour((sr / sa, sg / sa, sb / sa, sa))
                    sr, sg, sb = r * sa, g * sa, b * sa
                d = self.pixels[ty * self.width + tx]
                keep = 1.0 - sa
                d[0] = sr + d[0] * keep
                d[1] = sg + d[1] * keep
                d[2] = sb + d[2] * keep
                d[3] = sa + d[3] * keep

    def fade(self, opacity):
        """Multiplies each pixel's alpha by opacity(x, y), a number in 0..1."""
        for y in range(self.height):
            for x in range(self.width):
                k = opacity(x + 0.5, y + 0.5)
                self.pixels[y * self.width + x] = [c * k for c in self.pixels[y * self.width + x]]

    def scaled(self, factor):
        """A copy enlarged `factor` times, each pixel a square block."""
        big = Image(self.width * factor, self.height * factor)
        for y in range(big.height):
            for x in range(big.width):
                big.pixels[y * big.width + x] = list(
                    self.pixels[(y // factor) * self.width + x // factor])
        return big

    def rgba8(self):
        """Straight (not premultiplied) 8-bit RGBA bytes."""
        out = bytearray()
        for r, g, b, a in self.pixels:
            alpha = _to_byte(a * 255.0)
            if alpha == 0:
                out += b"\0\0\0\0"
            else:
                out += bytes((_to_byte(r / a), _to_byte(g / a), _to_byte(b / a), alpha))
        return bytes(out)


def _to_byte(value):
    return max(0, min(255, int(value + 0.5)))


class Canvas:
    """Paints at SCALE x SCALE samples per pixel; image() averages them down.

    Shapes are given in drawing units; `zoom` pixels make one unit, so a drawing made for one
    size can be painted at another (the desktop icons are the alien at several sizes)."""

    def __init__(self, width, height, zoom=1):
        self.width = width
        self.height = height
        self._w = width * SCALE
        self._h = height * SCALE
        self._per_unit = SCALE * zoom  # samples per drawing unit
        self._samples = [[0.0, 0.0, 0.0, 0.0] for _ in range(self._w * self._h)]

    def _paint(self, sx, sy, colour):
        r, g, b, a = colour
        if a <= 0.0:
            return
        a = min(a, 1.0)
        d = self._samples[sy * self._w + sx]
        keep = 1.0 - a
        d[0] = r * a + d[0] * keep
        d[1] = g * a + d[1] * keep
        d[2] = b * a + d[2] * keep
        d[3] = a + d[3] * keep

    def _rows(self, top, bottom):
        """Sample rows whose centres lie in [top, bottom), with their centre y."""
        first = max(0, int(top * self._per_unit))
        last = min(self._h, int(bottom * self._per_unit) + 1)
        for sy in range(first, last):
            y = (sy + 0.5) / self._per_unit
            if top <= y < bottom:
                yield sy, y

    def _span(self, sy, y, left, right, colour):
        """Paints the samples of row sy whose centres lie in [left, right)."""
        first = max(0, int(left * self._per_unit))
        last = min(self._w, int(right * self._per_unit) + 1)
        for sx in range(first, last):
            x = (sx + 0.5) / self._per_unit
            if left <= x < right:
                self._paint(sx, sy, _colour_at(colour, x, y))

    def polygon(self, points, colour):
        """Fills a polygon given by its corners, even-odd rule."""
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))
        for sy, y in self._rows(min(ys), max(ys)):
            crossings = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                self._span(sy, y, left, right, colour)

    def rect(self, left, top, right, bottom, colour):
        self.polygon([(left, top), (right, top), (right, bottom), (left, bottom)], colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for sy, y in self._rows(cy - ry, cy + ry):
            dy = (y - cy) / ry
            half = rx * sqrt(max(0.0, 1.0 - dy * dy))
            self._span(sy, y, cx - half, cx + half, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        """A stroke with round ends."""
        length = sqrt((x1 - x0) ** 2 + (y1 - y0) ** 2)
        nx = -(y1 - y0) / length * width / 2
        ny = (x1 - x0) / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                      (x0 - nx, y0 - ny)], colour)
        self.ellipse(x0, y0, width / 2, width / 2, colour)
        self.ellipse(x1, y1, width / 2, width / 2, colour)

    def glow(self, cx, cy, rx, ry, colour):
        """A soft elliptic light: full `colour` at the centre, alpha falling to 0 at the rim."""
        r, g, b, a = colour
        for sy, y in self._rows(cy - ry, cy + ry):
            dy = (y - cy) / ry
            for sx in range(max(0, int((cx - rx) * self._per_unit)),
                            min(self._w, int((cx + rx) * self._per_unit) + 1)):
                dx = ((sx + 0.5) / self._per_unit - cx) / rx
                d = sqrt(dx * dx + dy * dy)
                if d < 1.0:
                    self._paint(sx, sy, (r, g, b, a * (1.0 - d) * (1.0 - d)))

    def image(self):
        """Averages the samples down to one pixel each."""
        out = Image(self.width, self.height)
        n = SCALE * SCALE
        for y in range(self.height):
            for x in range(self.width):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(y * SCALE, (y + 1) * SCALE):
                    row = sy * self._w
                    for sx in range(x * SCALE, (x + 1) * SCALE):
                        s = self._samples[row + sx]
                        acc[0] += s[0]
                        acc[1] += s[1]
                        acc[2] += s[2]
                        acc[3] += s[3]
                out.pixels[y * self.width + x] = [c / n for c in acc]
        return out
