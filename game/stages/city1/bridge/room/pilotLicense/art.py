"""The pilot licence close-up: the licence on the floor under a loose glass plate, the box code
in its details."""

from artkit import *


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE_DARK, seed=81)
    pool_of_light(ctx, c.cx, c.cy, 280, 170, AMBER, 0.2)
    vignette(ctx, c.w, c.h, 0.7)


def licence(c):
    ctx = c.ctx
    w, h = c.w, c.h
    card(ctx, 2, 2, w - 4, h - 4, "PILOT LICENCE", ["W. HARLOW", "Class B  \u00b7  No. 4471"],
         colour=(0.55, 0.16, 0.16), stripe=False)
    rounded(ctx, w * 0.06, h * 0.8, w * 0.88, h * 0.14, 2)
    fill(ctx, (0.9, 0.86, 0.74))
    text(ctx, "BOX  1 - 4 - 2 - 5 - 3 - 1", w / 2, h * 0.91, h * 0.1, INK, MONO, True, max_width=w * 0.84)


def glass(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 4)
    fill(ctx, (0.75, 0.88, 0.95, 0.18), preserve=True)
    outline(ctx, 3, (0.85, 0.95, 1.0), 0.9)
    ctx.new_path()
    for k, x in enumerate([0.15, 0.28]):
        polygon(ctx, [(c.w * x, c.h - 6), (c.w * (x + 0.25), 6), (c.w * (x + 0.3), 6), (c.w * (x + 0.05), c.h - 6)])
        fill(ctx, (1, 1, 1, 0.35 - 0.15 * k))


ART = {"images/background.png": background, "images/license.png": licence, "images/glassFrame.png": glass}
