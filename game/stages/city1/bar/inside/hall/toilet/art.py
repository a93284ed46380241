"""The bar's toilet: white tiles, the basin under the mirror, the stall door at the side."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.12, 0.1, 0.88, 0.72), wall=TILE_WHITE, floor=(0.30, 0.32, 0.34),
         wall_fn=tiled(TILE_WHITE, 18), floor_fn=tiled((0.30, 0.32, 0.34), 24), seed=691)
    mx, my, mw, mh = stage.box("mirror")
    # The basin and its pipe under the mirror.
    ellipse(ctx, mx + mw / 2, my + mh + 30, mw * 0.6, 12)
    body(ctx, (0.92, 0.93, 0.92), mx - 10, my + mh + 18, mw + 20, 24, 1.2)
    pipe(ctx, [(mx + mw / 2, my + mh + 42), (mx + mw / 2, 260)], 6, STEEL)
    ctx.rectangle(mx + mw / 2 - 2, my + mh + 10, 4, 12)
    body(ctx, STEEL, mx + mw / 2 - 2, my + mh + 10, 4, 12, 0.6)
    # The stall on the right.
    door(ctx, 480, 70, 90, 190, "closed", colour=(0.30, 0.36, 0.42), panels=1)
    hanging_bulb(ctx, 350, 0, 14, 5)
    vignette(ctx, c.w, c.h, 0.55)


def mirror(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 4)
    body(ctx, STEEL, 1, 1, c.w - 2, c.h - 2, 1.2)
    rounded(ctx, 5, 5, c.w - 10, c.h - 10, 3)
    fill(ctx, linear(0, 0, c.w, c.h, [(0, (0.75, 0.82, 0.86)), (1, (0.55, 0.62, 0.66))]))
    # Fogged, with the written digits faint from here.
    rounded(ctx, 5, 5, c.w - 10, c.h - 10, 3)
    fill(ctx, (1, 1, 1, 0.35))
    text(ctx, "4 2 7 1", c.cx, c.cy + 4, 12, (0.45, 0.52, 0.56), SANS, True, alpha=0.7)


ART = {"images/background.png": background, "images/mirror.png": mirror}
