"""The cellar's store room: brick walls and a rack of shelves with crates, bottles and glasses."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c):
    ctx = c.ctx
    cellar_room(ctx, c.w, c.h, back=(0.12, 0.12, 0.88, 0.74), seed=801)
    hanging_bulb(ctx, 350, 0, 18, 5)
    vignette(ctx, c.w, c.h, 0.6)


def shelves(c):
    ctx = c.ctx
    w, h = c.w, c.h
    for x in (2, w - 8):
        ctx.rectangle(x, 0, 6, h)
        body(ctx, STEEL_DARK, x, 0, 6, h, 0.8)
    for k, sy in enumerate((50, 105, h - 6)):
        shelf(ctx, 2, sy, w - 4, 6, STEEL_DARK)
        if k == 0:
            bottles(ctx, 12, sy, w - 24, seed=802, height=(26, 40))
        elif k == 1:
            for j in range(4):
                crate(ctx, 14 + j * 68, sy - 42, 60, 42, WOOD, seed=803 + j)
        else:
            for j in range(6):
                rounded(ctx, 16 + j * 45, sy - 30, 34, 30, 3)
                body(ctx, (0.75, 0.80, 0.82), 16 + j * 45, sy - 30, 34, 30, 1)


ART = {"images/background.png": background, "images/shelves.png": shelves}
