"""The near side: the river under the bridge at night, the railing, the piers; cameras may sit
on the railing posts."""

from artkit import *


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, 200, [(0, (0.04, 0.05, 0.12)), (1, (0.16, 0.14, 0.24))]))
    ctx.rectangle(0, 0, c.w, 50)
    fill(ctx, (0.10, 0.10, 0.12))
    ctx.rectangle(0, 200, c.w, 160)
    fill(ctx, linear(0, 200, 0, 360, [(0, (0.06, 0.10, 0.18)), (1, WATER)]))
    r = rng(561)
    for _ in range(40):
        x, y = r.uniform(0, c.w), r.uniform(210, 350)
        ctx.move_to(x - 10, y)
        ctx.line_to(x + 10, y)
        ctx.set_source_rgba(*AMBER, 0.3)
        ctx.set_line_width(1)
        ctx.stroke()
    for px in (120, 520):
        ctx.rectangle(px, 50, 60, 170)
        fill(ctx, (0.2, 0.2, 0.24))
    ctx.rectangle(0, 215, c.w, 6)
    body(ctx, STEEL, 0, 215, c.w, 6, 1)
    for k in range(15):
        ctx.rectangle(k * 50, 221, 4, 80)
        fill(ctx, STEEL_DARK)
    ctx.rectangle(0, 300, c.w, 60)
    fill(ctx, (0.22, 0.22, 0.26))
    vignette(ctx, c.w, c.h, 0.6)


def cam(c):
    ctx = c.ctx
    rounded(ctx, 4, 10, c.w - 8, c.h - 14, 3)
    body(ctx, (0.15, 0.15, 0.17), 4, 10, c.w - 8, c.h - 14, 1)
    circle(ctx, c.cx, c.cy + 4, c.h * 0.25)
    body(ctx, STEEL, c.cx - 10, c.cy - 6, 20, 20, 1)


ART = {"images/background.png": background, "images/cameraPos2.png": cam, "images/cameraPos3.png": cam}
