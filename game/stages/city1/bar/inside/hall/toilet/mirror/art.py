"""The toilet's mirror up close: fogged with steam, four digits written in it with a finger."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c):
    backdrop(c.ctx, c.w, c.h, "tiles", TILE_WHITE, seed=701)


def mirror_art(c):
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 2, 2, w - 4, h - 4, 6)
    body(ctx, STEEL, 2, 2, w - 4, h - 4, 1.6)
    rounded(ctx, 10, 10, w - 20, h - 20, 4)
    fill(ctx, linear(0, 0, w, h, [(0, (0.72, 0.80, 0.86)), (1, (0.45, 0.52, 0.58))]))
    # The steam, and the digits wiped clear through it.
    with saved(ctx):
        rounded(ctx, 10, 10, w - 20, h - 20, 4)
        ctx.clip()
        ctx.rectangle(0, 0, w, h)
        fill(ctx, (0.95, 0.96, 0.97, 0.65))
        noise(ctx, 10, 10, w - 20, h - 20, 702, w * h / 30, WHITE, 0.25, (0.5, 2.0))
        for i, d in enumerate("4271"):
            chalk(ctx, d, w / 2 + (i - 1.5) * 58, h / 2 + 26, 72, (0.36, 0.44, 0.50), angle=-4 + i * 3, alpha=1.0)
        for i in range(4):
            ctx.rectangle(w / 2 + (i - 1.5) * 58 - 3, h / 2 + 34, 4, 14 + 6 * (i % 2))
            fill(ctx, (0.45, 0.52, 0.58, 0.5))


ART = {"images/background.png": background, "images/mirrorArt.png": mirror_art}
