"""The slider box close-up: a steel box lid with six slots, each slider a brass knob; the rests
are numbered down the left."""

from artkit import *

LID = (0.30, 0.34, 0.42)


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE_DARK, seed=101)
    pool_of_light(ctx, c.cx, c.cy, 300, 200, AMBER, 0.22)
    vignette(ctx, c.w, c.h, 0.7)


def lid(c, stage):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, LID, r=10, line=2, rivets=True)
    for i in range(1, 7):
        x, y, w, h = stage.box("track", i, of="images/box.png")
        rounded(ctx, x - 3, y - 6, w + 6, h + 12, 4)
        body(ctx, darker(LID, 0.5), x - 3, y - 6, w + 6, h + 12, 1)
    # Rest marks beside the numbers.
    for i in range(1, 6):
        x, y = stage.centre("restNumber", i, of="images/box.png")
        for t in range(1, 7):
            tx, _ = stage.centre("track", t, of="images/box.png")
            ctx.rectangle(tx - 12, y - 0.6, 7, 1.2)
            ctx.rectangle(tx + 5, y - 0.6, 7, 1.2)
        fill(ctx, (0.8, 0.8, 0.8, 0.6))


def knob(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 5)
    body(ctx, BRASS, 2, 2, c.w - 4, c.h - 4, 1.2)
    for k in range(3):
        ctx.rectangle(8, 8 + k * 4, c.w - 16, 1.4)
        fill(ctx, darker(BRASS, 0.35))


ART = {"images/background.png": background, "images/box.png": lid,
       **{f"images/slider{i}.png": knob for i in range(1, 7)}}
