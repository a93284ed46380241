"""The door of flat 1A up close: brass number, spy hole, letter plate and its lock."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *


def background(c, stage):
    ctx = c.ctx
    landing_wall(ctx, c.w, c.h, 171, 190)
    ctx.rectangle(0, 300, c.w, 60)
    tiles(ctx, 0, 300, c.w, 60, LANDING_FLOOR, 30)
    x, y, w, h = stage.box("door")
    ctx.rectangle(x - 14, y - 14, w + 28, h + 14)
    body(ctx, (0.86, 0.84, 0.78), x - 14, y - 14, w + 28, h + 14, 1.2)
    ctx.rectangle(x - 20, y + h, w + 40, 10)
    body(ctx, (0.50, 0.46, 0.42), x - 20, y + h, w + 40, 10, 1)
    button(ctx, x + w + 40, y + h * 0.45, 6, colour=(0.9, 0.88, 0.8))
    plate(ctx, x + w + 24, y + h * 0.45 - 30, 34, 12, "1A", BRASS, INK)
    pool_of_light(ctx, x + w / 2, y + 20, 200, 140, AMBER, 0.2)
    vignette(ctx, c.w, c.h, 0.55)


def door_closed(c):
    flat_door(c.ctx, 0, 0, c.w, c.h, "closed", "1A")


ART = {"images/background.png": background, "images/door.png": door_closed}
