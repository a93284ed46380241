"""The locker opened: a diary, a baby scan taped inside the door and a long pole standing in the
corner."""

from artkit import *


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE, seed=411)
    cabinet(ctx, 200, 20, 300, 330, "open", (0.36, 0.40, 0.46),
            inside=lambda ctx, x, y, w, h: [ctx.rectangle(x, y + h * 0.7, w, 4), body(ctx, STEEL_DARK, x, y + h * 0.7, w, 4, 0.8)])
    pool_of_light(ctx, c.cx, 120, 200, 160, AMBER, 0.2)
    vignette(ctx, c.w, c.h, 0.7)


def diary(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 3)
    body(ctx, (0.45, 0.20, 0.14), 2, 2, c.w - 4, c.h - 4, 1.2, vertical=False)
    ctx.rectangle(8, 2, 4, c.h - 4)
    fill(ctx, darker((0.45, 0.20, 0.14), 0.4))
    rounded(ctx, c.w * 0.25, c.h * 0.25, c.w * 0.6, c.h * 0.18, 1)
    fill(ctx, PAPER)
    text(ctx, "DIARY", c.w * 0.55, c.h * 0.38, 9, INK, SERIF, True)


def scan_photo(c):
    ctx = c.ctx
    ctx.rectangle(2, 2, c.w - 4, c.h - 4)
    body(ctx, PAPER, 2, 2, c.w - 4, c.h - 4, 1)
    ctx.rectangle(6, 6, c.w - 12, c.h - 18)
    fill(ctx, (0.04, 0.04, 0.05))
    polygon(ctx, [(c.cx, 8), (c.w - 8, c.h * 0.7), (8, c.h * 0.7)])
    fill(ctx, (0.22, 0.22, 0.24))
    ellipse(ctx, c.cx, c.h * 0.42, c.w * 0.18, c.h * 0.12)
    fill(ctx, (0.70, 0.70, 0.72))
    ctx.rectangle(c.w * 0.3, -2, c.w * 0.4, 8)
    fill(ctx, (0.95, 0.93, 0.80, 0.7))


def long_pole(c):
    ctx = c.ctx
    rounded(ctx, c.cx - 3, 2, 6, c.h - 4, 3)
    body(ctx, (0.62, 0.62, 0.64), c.cx - 3, 2, 6, c.h - 4, 1, vertical=False)
    rounded(ctx, c.cx - 5, c.h - 20, 10, 18, 2)
    body(ctx, (0.12, 0.12, 0.13), c.cx - 5, c.h - 20, 10, 18, 0.8)


ART = {"images/background.png": background, "images/book.png": diary, "images/babyScan.png": scan_photo,
       "images/pole.png": long_pole}
