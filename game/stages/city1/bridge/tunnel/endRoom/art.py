"""The end room: a small concrete room behind the green door, a table with a toothpick on it."""

from artkit import *


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.2, 0.15, 0.8, 0.68), seed=361)
    pool_of_light(ctx, c.cx, 120, 200, 120, AMBER, 0.3)
    lamp(ctx, c.cx, 30, 6, "lit")
    x, y, w, h = stage.box("table")
    shadow(ctx, x + w / 2, y + h + 18, w * 0.6, 8)
    plant(ctx, 530, 240, 60, wilted=True)
    poster(ctx, 180, 70, 60, 80, "SAFETY FIRST", ["Keep clear", "of the channel"], angle=-3)
    vignette(ctx, c.w, c.h, 0.6)


def table(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, 12)
    body(ctx, WOOD, 0, 0, c.w, 12, 1.2)
    for lx in (8, c.w - 16):
        ctx.rectangle(lx, 12, 8, c.h - 12)
        body(ctx, WOOD_DARK, lx, 12, 8, c.h - 12, 1)


def toothpick(c):
    ctx = c.ctx
    ctx.move_to(4, c.h * 0.6)
    ctx.line_to(c.w - 4, c.h * 0.4)
    ctx.set_line_width(3)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.stroke()
    ctx.move_to(4, c.h * 0.6)
    ctx.line_to(c.w - 4, c.h * 0.4)
    ctx.set_line_width(2)
    ctx.set_source_rgba(0.92, 0.82, 0.58, 1)
    ctx.stroke()


ART = {"images/background.png": background, "images/table.png": table, "images/toothpick.png": toothpick}
