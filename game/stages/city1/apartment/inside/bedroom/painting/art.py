"""The bedroom's painting up close: five groups of tally marks painted in a row, 3, 1, 4, 5
and 2 strokes, which give the books their order."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c):
    wallpaper((0.42, 0.36, 0.44))(c.ctx, 0, 0, c.w, c.h)
    vignette(c.ctx, c.w, c.h, 0.55)


def canvas(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 6, c.h - 4, c.w * 0.46, 8, 0.5)
    ctx.rectangle(2, 2, c.w - 4, c.h - 4)
    body(ctx, WOOD_DARK, 2, 2, c.w - 4, c.h - 4, 1.4)
    ctx.rectangle(14, 14, c.w - 28, c.h - 28)
    fill(ctx, linear(0, 14, 0, c.h - 14, [(0, (0.93, 0.89, 0.78)), (1, (0.82, 0.76, 0.64))]))
    noise(ctx, 14, 14, c.w - 28, c.h - 28, 511, 300, BLACK, 0.05, (0.4, 1.2))
    slot = (c.w - 40) / 5
    for k, n in enumerate((3, 1, 4, 5, 2)):
        tally(ctx, 20 + slot * (k + 0.5), c.cy, n, 70, (0.25, 0.20, 0.40), 4, step=slot * 0.2)


ART = {"images/background.png": background, "images/canvas.png": canvas}
