"""One image of the chain the pinboard sets off: The river under the bridge, where the car went in, filling the view."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c):
    c.ctx.rectangle(0, 0, c.w, c.h)
    fill(c.ctx, (0.02, 0.02, 0.03))


def image(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.95, 0.94, 0.90))
    with saved(ctx):
        ctx.rectangle(16, 16, c.w - 32, c.h - 32)
        ctx.clip()
        photo_scene(ctx, 16, 16, c.w - 32, c.h - 32, "water", seed=494)
    vignette(ctx, c.w, c.h, 0.7)


ART = {"images/background.png": background, "images/image.png": image}
