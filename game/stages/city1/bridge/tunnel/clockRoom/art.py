"""The clock room: two digital clocks on a board and, under them, the poster that tells how to set
them."""

from artkit import *

RULE = "Second clock: reset it.\nFirst clock: midnight."


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.12, 0.1, 0.88, 0.76), wall=darker(CONCRETE, 0.05), seed=371)
    pool_of_light(ctx, c.cx, 110, 260, 150, AMBER, 0.3)
    lamp(ctx, c.cx, 22, 6, "lit", kind="cage", socket=False)
    vignette(ctx, c.w, c.h, 0.6)


def clocks(c, stage):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, STEEL_DARK, r=6, rivets=True)
    for i in (1, 2):
        x, y = stage.centre("clock", i, of="images/clocks.png")
        digital_clock(ctx, x - 52, y - 24, 104, 44)
        text(ctx, str(i), x, c.h - 6, 9, PARCHMENT, SANS, True)


def rule_poster(c):
    ctx = c.ctx
    ctx.rectangle(2, 2, c.w - 4, c.h - 4)
    body(ctx, PAPER, 2, 2, c.w - 4, c.h - 4, 1)
    ctx.rectangle(2, 2, 10, c.h - 4)
    fill(ctx, RED)
    text_block(ctx, RULE, 18, 6, c.w - 28, c.h - 12, 20, INK, SANS, True)


ART = {"images/background.png": background, "images/clocks.png": clocks, "images/poster.png": rule_poster}
