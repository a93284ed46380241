"""The hall's picture up close: a small oil of a lighthouse on its headland at dusk, in a gilt frame."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

_hall = load_art(__file__.replace("art/art.py", "art.py"))


def background(c, stage):
    ctx = c.ctx
    _hall.wallpaper((0.52, 0.48, 0.40))(ctx, 0, 0, c.w, c.h)
    x, y, w, h = stage.box("picture")
    shadow(ctx, x + w / 2 + 6, y + h / 2 + 8, w * 0.55, h * 0.55, 0.5)
    pool_of_light(ctx, c.w * 0.45, c.h * 0.3, 300, 170, AMBER, 0.2)
    vignette(ctx, c.w, c.h, 0.55)


def picture(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 2)
    body(ctx, BRASS, 0, 0, c.w, c.h, 1.6)
    ctx.rectangle(10, 10, c.w - 20, c.h - 20)
    body(ctx, darker(BRASS, 0.3), 10, 10, c.w - 20, c.h - 20, 1)
    _hall.seascape(ctx, 16, 16, c.w - 32, c.h - 32)
    noise(ctx, 16, 16, c.w - 32, c.h - 32, 221, 600, BLACK, 0.06)


ART = {"images/background.png": background, "images/picture.png": picture}
