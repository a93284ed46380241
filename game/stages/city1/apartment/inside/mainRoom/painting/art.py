"""The main room's painting up close: an evening landscape in a gilt frame, hanging crooked on
the striped wallpaper."""

import math

from artkit import *
from artkit.city_things import *
from artkit.city2_things import painting as landscape


def background(c):
    wallpaper((0.46, 0.42, 0.36))(c.ctx, 0, 0, c.w, c.h)
    vignette(c.ctx, c.w, c.h, 0.55)


def painting(c):
    ctx = c.ctx
    with saved(ctx):
        ctx.translate(c.cx, c.cy)
        ctx.rotate(math.radians(-3))
        ctx.translate(-c.cx, -c.cy)
        shadow(ctx, c.cx + 6, c.h - 10, c.w * 0.45, 8, 0.5)
        landscape(ctx, 10, 8, c.w - 20, c.h - 16)


ART = {"images/background.png": background, "images/painting.png": painting}
