"""The road: wet asphalt under the street lamps, a zebra crossing, a traffic cone."""

from artkit import *


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, 120, [(0, (0.04, 0.05, 0.12)), (1, (0.16, 0.14, 0.24))]))
    polygon(ctx, [(0, c.h), (300, 120), (400, 120), (c.w, c.h)])
    fill(ctx, linear(0, 120, 0, c.h, [(0, (0.08, 0.08, 0.10)), (1, (0.16, 0.16, 0.18))]))
    for k in range(7):
        t0, t1 = 0.15 + k * 0.12, 0.2 + k * 0.12
        y0, y1 = 120 + (c.h - 120) * t0, 120 + (c.h - 120) * t1
        polygon(ctx, [(350 - 60 - 290 * t0, y0), (350 + 60 + 290 * t0, y0), (350 + 60 + 290 * t1, y1), (350 - 60 - 290 * t1, y1)])
        fill(ctx, (0.82, 0.82, 0.78, 0.85) if k % 2 == 0 else (0, 0, 0, 0))
    for lx in (120, 580):
        ctx.rectangle(lx, 30, 4, 120)
        fill(ctx, STEEL_DARK)
        lamp(ctx, lx + 2, 34, 5, "lit", socket=False)
    vignette(ctx, c.w, c.h, 0.6)


def cone(c):
    ctx = c.ctx
    polygon(ctx, [(c.cx - 6, 4), (c.cx + 6, 4), (c.w - 8, c.h - 10), (8, c.h - 10)])
    body(ctx, (0.95, 0.45, 0.12), 8, 4, c.w - 16, c.h - 14, 1.2, vertical=False)
    polygon(ctx, [(c.cx - 10, c.h * 0.38), (c.cx + 10, c.h * 0.38), (c.cx + 14, c.h * 0.55), (c.cx - 14, c.h * 0.55)])
    fill(ctx, WHITE)
    rounded(ctx, 2, c.h - 12, c.w - 4, 8, 2)
    body(ctx, (0.85, 0.38, 0.10), 2, c.h - 12, c.w - 4, 8, 1)


ART = {"images/background.png": background, "images/cone.png": cone}
