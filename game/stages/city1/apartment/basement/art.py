"""The basement landing: bare concrete under pipes, lit by one flickering bulb over the stairs
back up, the lift at the bottom of its shaft."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BACK = (0.08, 0.10, 0.92, 0.67)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = room(ctx, c.w, c.h, BACK, (0.46, 0.46, 0.44), (0.30, 0.30, 0.30), seed=151)
    skirting(ctx, x0, y1 - 5, x1 - x0, 5, (0.22, 0.22, 0.22))
    pipe(ctx, [(0, y0 + 14), (c.w, y0 + 14)], 10, RUST)
    pipe(ctx, [(x0 + 20, y0 + 30), (c.w * 0.62, y0 + 30), (c.w * 0.62, y0 - 2)], 6, STEEL)
    crack(ctx, c.w * 0.72, y0 + 60, 40, seed=152, colour=(0.2, 0.2, 0.2))
    # The stairwell up: a dark opening the flight climbs into.
    sx, sy, sw, sh = stage.box("stairsUp")
    ctx.rectangle(sx - 8, sy - 8, sw + 16, y1 - sy + 8)
    fill(ctx, (0.04, 0.04, 0.05))
    ceiling_bulb(ctx, *stage.centre("stairLight"), r=5, lit=False)
    lift_landing(ctx, stage)
    plate(ctx, stage.box("liftDoors")[0] + 10, y0 + 40, 50, 14, "B", STEEL, INK)
    crate(ctx, x1 - 120, y1 - 60, 70, 56, seed=153)
    crate(ctx, x1 - 100, y1 - 100, 50, 40, seed=154)
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0, 0, 0, 0.3))
    vignette(ctx, c.w, c.h, 0.6)


def stairs_up(c):
    flight_up(c.ctx, 0, 0, c.w, c.h, colour=(0.44, 0.42, 0.40))


ART = {
    "images/background.png": background,
    "images/stairLight.png": stair_light,
    "images/stairsUp.png": stairs_up,
    **lift_set("basement"),
}
