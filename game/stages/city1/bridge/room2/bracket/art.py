"""The bracket close-up: the steel bracket in the ceiling, its carabiner, the small key hanging
out of reach, and the chain once it is hung there."""

from artkit import *


def background(c, stage):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, darker(CONCRETE, 0.2), seed=251)
    pool_of_light(ctx, c.cx, 40, 280, 160, AMBER, 0.22)
    x, y, w, h = stage.box("carabiner")
    metal(ctx, c.cx - 90, 0, 180, 22, STEEL_DARK, r=2, rivets=True)
    polygon(ctx, [(c.cx - 26, 22), (c.cx + 26, 22), (c.cx + 12, y + 14), (c.cx - 12, y + 14)])
    body(ctx, STEEL_DARK, c.cx - 26, 22, 52, y, 1.2)
    circle(ctx, c.cx, y + 12, 7)
    fill(ctx, NIGHT)
    vignette(ctx, c.w, c.h, 0.7)


def carabiner(c):
    ctx = c.ctx
    rounded(ctx, c.w * 0.22, 8, c.w * 0.56, c.h - 14, c.w * 0.28)
    ctx.set_line_width(7)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.stroke_preserve()
    ctx.set_line_width(5)
    ctx.set_source(linear(0, 0, c.w, c.h, [(0, lighter(STEEL, 0.4)), (1, darker(STEEL, 0.3))]))
    ctx.stroke()
    # The gate and its screw sleeve.
    rounded(ctx, c.w * 0.7, c.h * 0.35, 8, c.h * 0.3, 3)
    body(ctx, BRASS, c.w * 0.7, c.h * 0.35, 8, c.h * 0.3, 1)


def chain_down(c):
    chain(c.ctx, [(c.cx, 0), (c.cx, c.h)], link=14, width=3)


def small_key(c):
    ctx = c.ctx
    circle(ctx, c.w * 0.3, 8, 6)
    ctx.set_line_width(2)
    ctx.set_source_rgba(*STEEL, 1)
    ctx.stroke()
    key(ctx, c.w * 0.3, 22, c.h - 24, 80, BRASS)


ART = {"images/background.png": background, "images/carabiner.png": carabiner, "images/chain.png": chain_down,
       "images/key.png": small_key}
