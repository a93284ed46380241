"""The pool table up close, from above: the green cloth, its rails and pockets, and the four
balls left standing in a row with their numbers up."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

ROW = (3, 1, 4, 2)


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, BAR_WOOD, plank=30, seed=661)
    pool_table_top(ctx, 40, 20, c.w - 80, c.h - 40, rail=28)
    pool_of_light(ctx, c.w / 2, c.h / 2, c.w * 0.4, c.h * 0.4, AMBER, 0.25)
    # A cue lying along the near rail.
    ctx.move_to(120, c.h - 34)
    ctx.line_to(560, c.h - 40)
    ctx.set_source_rgb(*WOOD)
    ctx.set_line_width(5)
    ctx.stroke()
    vignette(ctx, c.w, c.h, 0.55)


def balls(c):
    ctx = c.ctx
    r = 30
    for i, n in enumerate(ROW):
        pool_ball(ctx, c.w / 2 + (i - 1.5) * (2 * r + 18), c.h / 2, r, n, BALL_COLOURS[n])


ART = {"images/background.png": background, "images/balls.png": balls}
