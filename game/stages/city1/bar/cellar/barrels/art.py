"""The cellar's casks up close: three wooden casks on their cradle, a tap in the front one."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c):
    backdrop(c.ctx, c.w, c.h, "brick", CELLAR_BRICK, seed=791)


def barrels_art(c):
    ctx = c.ctx
    w, h = c.w, c.h
    ctx.rectangle(0, h - 16, w, 16)
    body(ctx, WOOD_DARK, 0, h - 16, w, 16, 1)
    for k in range(3):
        x = 6 + k * (w - 12) / 3
        cw = (w - 12) / 3 - 6
        ellipse(ctx, x + cw / 2, h * 0.5, cw / 2, h * 0.42)
        body(ctx, WOOD, x, h * 0.08, cw, h * 0.84, 1.4, vertical=False)
        for t in (0.25, 0.75):
            ellipse(ctx, x + cw / 2, h * 0.5, cw / 2 * (0.98 if t else 1), h * 0.42 * t)
            ctx.set_source_rgb(*STEEL_DARK)
            ctx.set_line_width(3)
            ctx.stroke()
        plate(ctx, x + cw / 2 - 22, h * 0.2, 44, 13, ["ALE", "STOUT", "CIDER"][k], PARCHMENT, INK)
    ctx.rectangle(w / 2 - 4, h * 0.55, 8, 18)
    body(ctx, BRASS, w / 2 - 4, h * 0.55, 8, 18, 0.8)


ART = {"images/background.png": background, "images/barrelsArt.png": barrels_art}
