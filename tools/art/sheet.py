"""The contact sheet: every picture on the game's black screen, the way the game shows them."""

from raster import Image

GAP = 12
ZOOM = 2  # the small pictures are shown enlarged so that their pixels can be seen


def _scene(pictures, width, height):
    """A moment of play at true size: a beam striking the ship, and a shot alien bursting."""
    scene = Image(width, height, (0, 0, 0, 1.0))
    scene.over(pictures["ailen.png"], 20, 8)
    scene.over(pictures["beam6.png"], 20, 8)
    scene.over(pictures["shot.png"], 8, height - 56)
    scene.over(pictures["alienexp.png"], width - 80, 40)
    scene.over(pictures["shot2.png"], width - 70, height - 56)
    return scene


def contact_sheet(pictures):
    """`pictures` maps file names to Images. Left: the alien, its explosion, the ship and the
    firing ship, enlarged, and a moment of play; right: the six beam stages at their true size,
    each over the alien as the game draws them."""
    alien = pictures["ailen.png"]
    beams = [pictures["beam%d.png" % stage] for stage in range(1, 7)]
    cell = alien.width * ZOOM
    left = 2 * (cell + GAP) + GAP
    width = left + len(beams) * (alien.width + GAP)
    height = max(b.height for b in beams) + 2 * GAP
    sheet = Image(width, height, (0, 0, 0, 1.0))
    for row, names in enumerate([["ailen.png", "alienexp.png"], ["shot.png", "shot2.png"]]):
        for column, name in enumerate(names):
            sheet.over(pictures[name].scaled(ZOOM), GAP + column * (cell + GAP),
                       GAP + row * (cell + GAP))
    scene_top = 2 * (cell + GAP) + GAP
    sheet.over(_scene(pictures, 2 * cell + GAP, height - scene_top - GAP), GAP, scene_top)
    for i, beam in enumerate(beams):
        x = left + i * (alien.width + GAP)
        sheet.over(alien, x, GAP)
        sheet.over(beam, x, GAP)
    return sheet
