"""The alien: a green creature in a small saucer, hanging from it by four tentacles.

The outer tentacles end in claws; the left claw's gem at EMITTER is where the beam leaves the
alien, so the beam pictures (drawn from the alien's top-left corner) start there too.
"""

from raster import Canvas, Image, mix, with_alpha

MID = 26.0
CLAW_Y = 43.0
EMITTER = (MID - 20.0, CLAW_Y + 1.0)
SKIN_LIGHT = (150, 246, 120, 1.0)
SKIN_DARK = (28, 112, 52, 1.0)
TENTACLE = (84, 204, 96, 1.0)
RIM_LIGHT = (150, 160, 190, 1.0)
RIM_DARK = (56, 56, 84, 1.0)
EYE = (252, 250, 196, 1.0)
PUPIL = (160, 0, 44, 1.0)
GEM = (255, 90, 220, 1.0)
HALO = (90, 255, 130, 0.40)


def _bezier(p0, p1, p2, t):
    u = 1.0 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
            u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def _tentacle(c, p0, p1, p2, width, colour):
    """A curve from p0 towards p2, bent by p1, thinning to a third of `width`."""
    steps = 8
    points = [_bezier(p0, p1, p2, i / steps) for i in range(steps + 1)]
    for i in range(steps):
        w = width * (1.0 - 0.66 * i / steps)
        c.line(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], w, colour)


def _claw(c, x, y, side):
    """A pincer opening downwards and outwards, with a glowing gem between its jaws."""
    c.line(x, y - 1.5, x - side * 3.0, y + 3.5, 1.6, TENTACLE)
    c.line(x, y - 1.5, x + side * 2.0, y + 4.0, 1.6, TENTACLE)
    c.glow(x, y + 1.0, 4.0, 4.0, with_alpha(GEM, 0.7))
    c.ellipse(x, y + 1.0, 1.3, 1.3, GEM)


def _skin(x, y):
    """Lit from the upper left."""
    d = ((x - 20.0) ** 2 + (y - 11.0) ** 2) / 400.0
    return mix(SKIN_LIGHT, SKIN_DARK, d)


def _rim(x, y):
    return mix(RIM_LIGHT, RIM_DARK, (y - 24.0) / 11.0)


def alien(width, height, halo=True, zoom=1) -> Image:
    """The alien; without its halo of light when it is to be broken up. `zoom` paints the
    52-pixel drawing larger or smaller, for the desktop icons."""
    c = Canvas(width, height, zoom)
    if halo:
        c.glow(MID, 26.0, 25.0, 25.0, HALO)
    # Tentacles hang behind the saucer; the outer ones reach out to the claws.
    for side in (-1, 1):
        _tentacle(c, (MID + side * 12.0, 31.0), (MID + side * 22.0, 34.0),
                  (MID + side * 20.0, CLAW_Y - 1.0), 3.6, TENTACLE)
        _tentacle(c, (MID + side * 5.0, 33.0), (MID + side * 3.0, 40.0),
                  (MID + side * 8.0, 47.5), 3.2, TENTACLE)
        _claw(c, MID + side * 20.0, CLAW_Y, side)
    # The creature's head, its angry brows and eyes.
    c.ellipse(MID, 21.0, 14.0, 14.0, _skin)
    for side in (-1, 1):
        eye_x = MID + side * 6.0
        c.ellipse(eye_x, 20.0, 4.2, 5.2, EYE)
        c.ellipse(eye_x - side * 0.8, 21.0, 2.0, 3.2, PUPIL)
        c.ellipse(eye_x - side * 0.8 - 0.8, 19.3, 0.8, 0.8, (255, 255, 255, 1.0))
        c.line(MID + side * 10.5, 12.5, MID + side * 3.0, 15.8, 2.0, SKIN_DARK)
    # Glass dome over the head, then the saucer's rim with its lights in front.
    c.ellipse(MID, 20.0, 16.5, 15.0, (170, 240, 255, 0.16))
    c.line(MID - 11.0, 12.0, MID - 6.0, 7.0, 1.4, (230, 255, 255, 0.55))
    c.ellipse(MID, 29.5, 23.0, 6.0, _rim)
    c.ellipse(MID, 27.5, 19.0, 2.2, (200, 210, 236, 1.0))
    for i, x in enumerate((9.0, 17.5, 26.0, 34.5, 43.0)):
        light = (255, 220, 80, 1.0) if i % 2 == 0 else GEM
        c.glow(x, 31.0, 3.0, 2.4, with_alpha(light, 0.6))
        c.ellipse(x, 31.0, 1.3, 1.0, light)
    return c.image()
