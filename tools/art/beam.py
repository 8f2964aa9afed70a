"""The alien's beam in six stages, drawn from the alien's top-left corner.

The beam leaves the alien's left claw (alien.EMITTER) and falls to the bottom of the picture.
Its left edge, column 0, is the line that strikes the ship, so the beam hugs that edge: the
white-hot core runs along it and the glow spreads only to the right.
"""

from alien import EMITTER
from raster import Canvas, Image, with_alpha

BEAM = (255, 70, 210, 1.0)
CORE = (255, 236, 252, 1.0)
SPARK = (255, 200, 250, 1.0)
BOTTOM_FADE = 12.0  # rows over which the beam fades out at the foot of the picture
RIPPLE = 24.0  # rows between the bright bands that run down the full beam

# Per stage: radius of the charge at the claw; width, opacity and glow width of the beam body
# (0: no body); width of the white core along the left edge (0: none).
STAGES = {
    1: (7.0, 0.0, 0.0, 0.0, 0.0),
    2: (8.0, 0.0, 0.0, 0.0, 0.0),
    3: (8.5, 4.0, 0.75, 4.0, 1.5),
    4: (9.0, 7.0, 0.85, 5.0, 3.0),
    5: (10.0, 10.0, 0.95, 6.0, 5.0),
    6: (11.0, 13.0, 1.0, 7.0, 8.0),
}


def _unit_sequence(seed):
    """Pseudo-random numbers in [0, 1): the same every run, so the pictures never change."""
    state = seed
    while True:
        state = (state * 1103515245 + 12345) % 2147483648
        yield state / 2147483648


def _triangle(t):
    """A wave between 0 and 1 with period 1."""
    f = t - int(t)
    return 1.0 - abs(2.0 * f - 1.0)


def _fading(colour, height, shape):
    """A colour function: `colour` with alpha shape(x, y), faded out at the picture's foot."""

    def at(x, y):
        foot = min(1.0, max(0.0, (height - 1.0 - y) / BOTTOM_FADE))
        return with_alpha(colour, colour[3] * shape(x, y) * foot)

    return at


def _charge(c, radius, stage):
    """The light gathering at the claw, drawn out along the beam's line; sparks fall into it."""
    x, y = EMITTER
    # The bright parts are no wider than the claw's distance from the picture's edge, so that
    # the edge cuts off only the faintest light.
    c.glow(x, y, radius * 1.6, radius * 1.6, with_alpha(BEAM, 0.6))
    c.glow(x, y, x, radius * 1.8, with_alpha(BEAM, 0.85))
    c.glow(x, y, x, radius * 0.8, CORE)
    c.ellipse(x, y, 1.8 + stage * 0.3, 1.8 + stage * 0.3, CORE)
    rand = _unit_sequence(stage)
    for _ in range(8):
        sx = x + (next(rand) - 0.5) * 4.0 * radius
        sy = y + (next(rand) - 0.5) * 3.0 * radius
        c.ellipse(sx, sy, 0.6, 0.6, with_alpha(SPARK, 0.5 + 0.4 * next(rand)))


def _flickering_line(c, height):
    """A thin, broken thread of light along the striking edge."""
    rand = _unit_sequence(2)
    y = EMITTER[1]
    while y < height:
        length = 6.0 + 18.0 * next(rand)
        alpha = 0.25 + 0.7 * next(rand)
        c.rect(0.0, y, 1.75, min(height, y + length),
               _fading(with_alpha(CORE, alpha), height, lambda px, py: 1.0))
        c.rect(1.75, y, 5.0, min(height, y + length),
               _fading(with_alpha(BEAM, alpha * 0.6), height,
                       lambda px, py: (5.0 - px) / 3.25))
        y += length + 2.0 + 6.0 * next(rand)


def _body(c, height, width, opacity, glow, core, rippled):
    top = EMITTER[1]
    edge = width + glow

    def ripple(y):
        return 0.8 + 0.2 * _triangle((y - top) / RIPPLE) if rippled else 1.0

    c.rect(width, top, edge, height,
           _fading(with_alpha(BEAM, 0.8 * opacity), height,
                   lambda x, y: ((edge - x) / glow) ** 2 * ripple(y)))
    c.rect(0.0, top, width, height,
           _fading(with_alpha(BEAM, opacity), height,
                   lambda x, y: ripple(y)))
    c.rect(0.0, top, core, height,
           _fading(CORE, height,
                   lambda x, y: (1.0 - 0.6 * (x / core) ** 2) * ripple(y)))


def _crackle(c, height, width, glow, stage):
    """Sparks thrown off the beam's glowing side."""
    rand = _unit_sequence(stage * 7)
    y = EMITTER[1] + 8.0
    while y < height - BOTTOM_FADE:
        x = width + glow * next(rand)
        c.ellipse(x, y, 0.7, 0.7, with_alpha(SPARK, 0.45 + 0.5 * next(rand)))
        y += 8.0 + 16.0 * next(rand)


def beam(stage):
    """The picture function of one stage, 1 to 6."""
    radius, width, opacity, glow, core = STAGES[stage]

    def picture(picture_width, height) -> Image:
        c = Canvas(picture_width, height)
        if stage == 2:
            _flickering_line(c, height)
        if width > 0.0:
            _body(c, height, width, opacity, glow, core, rippled=stage == 6)
        if stage >= 5:
            _crackle(c, height, width, glow, stage)
        _charge(c, radius, stage)
        return c.image()

    return picture
