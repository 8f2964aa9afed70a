"""The alien bursting: its own picture broken into pieces that fly apart, scorched, over a lumpy
fireball, with a white-hot core and sparks.
"""

from math import sqrt

from alien import alien
from raster import Canvas, Image, mix, with_alpha

CENTRE = (26.0, 24.0)
# The cracks along which the alien breaks, each from the centre to the picture's edge.
_UP = [(24.0, 17.0), (28.0, 11.0), (25.0, 4.0), (26.0, 0.0)]
_LEFT = [(19.0, 27.0), (14.0, 32.0), (8.0, 31.0), (0.0, 36.0)]
_RIGHT = [(31.0, 28.0), (37.0, 31.0), (44.0, 30.0), (52.0, 35.0)]
_DOWN = [(24.0, 31.0), (27.0, 38.0), (25.0, 44.0), (26.0, 52.0)]
# The pieces: outline (cracks and picture corners), how far the piece has been thrown (dx, dy)
# and how scorched it is (0..1).
PIECES = [
    ([CENTRE] + _UP + [(0.0, 0.0)] + _LEFT[::-1], (-5, -5), 0.30),
    ([CENTRE] + _UP + [(52.0, 0.0)] + _RIGHT[::-1], (6, -5), 0.35),
    ([CENTRE] + _LEFT + [(0.0, 52.0)] + _DOWN[::-1], (-5, 5), 0.40),
    ([CENTRE] + _RIGHT + [(52.0, 52.0)] + _DOWN[::-1], (5, 6), 0.45),
]
SCORCH = (255, 130, 40, 1.0)
FIRE_OUTER = (230, 50, 20, 0.75)
FIRE_INNER = (255, 190, 60, 0.9)
CORE = (255, 252, 220, 1.0)
SPARK = (255, 236, 140, 1.0)
# Lumps of the fireball: centre x, centre y, radius.
PUFFS = [(26.0, 24.0, 17.0), (16.0, 18.0, 10.0), (36.0, 17.0, 10.0), (18.0, 34.0, 10.0),
         (35.0, 34.0, 11.0), (26.0, 12.0, 9.0)]
# Sparks: a direction (need not be of unit length) and a distance from the centre.
SPARKS = [((3, -4), 19.0), ((5, -1), 21.0), ((4, 3), 18.0), ((-1, 5), 20.0), ((-4, 3), 21.0),
          ((-5, -2), 19.0), ((-2, -5), 17.0), ((1, -5), 22.0), ((5, 2), 13.0), ((-3, -4), 13.0),
          ((-5, 1), 12.0), ((2, 5), 12.0)]


def _scorch(amount):
    """Recolours a piece by mixing in the fire's colour."""

    def recolour(pixel):
        r, g, b, a = mix(pixel, with_alpha(SCORCH, pixel[3]), amount)
        return r, g, b, a * 0.95

    return recolour


def _fragments(target, whole):
    for outline, (dx, dy), heat in PIECES:
        cut = Canvas(whole.width, whole.height)
        cut.polygon(outline, (255, 255, 255, 1.0))
        target.over(whole, dx, dy, cut.image(), _scorch(heat))


def _within_blast(x, y):
    """1 inside the blast's circle, falling to 0 over its last four pixels."""
    d = sqrt((x - CENTRE[0]) ** 2 + (y - 26.0) ** 2)
    return min(1.0, max(0.0, (26.0 - d) / 4.0))


def explosion(width, height) -> Image:
    fire = Canvas(width, height)
    for x, y, r in PUFFS:
        fire.glow(x, y, r + 6.0, r + 6.0, FIRE_OUTER)
    picture = fire.image()
    _fragments(picture, alien(width, height, halo=False))

    heat = Canvas(width, height)
    for x, y, r in PUFFS:
        heat.glow(x, y, r * 0.7, r * 0.7, with_alpha(FIRE_INNER, 0.55))
    heat.glow(CENTRE[0], CENTRE[1], 10.0, 9.0, CORE)
    heat.ellipse(CENTRE[0], CENTRE[1], 3.5, 3.0, CORE)
    cx, cy = CENTRE
    for (dx, dy), dist in SPARKS:
        n = sqrt(dx * dx + dy * dy)
        x, y = cx + dx / n * dist, cy + dy / n * dist
        heat.line(x - dx / n * 2.5, y - dy / n * 2.5, x, y, 1.1, with_alpha(SPARK, 0.8))
        heat.glow(x, y, 2.2, 2.2, SPARK)
    picture.over(heat.image())
    picture.fade(_within_blast)
    return picture
