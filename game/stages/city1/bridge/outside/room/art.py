"""The small room: a bare storeroom; a steel hatch in the wall (open, the cabinet behind it), a
green light over it once solved, and the torn scrap of a letter on the shelf."""

from artkit import *


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.12, 0.12, 0.88, 0.74), wall=(0.40, 0.40, 0.42), seed=521)
    pool_of_light(ctx, c.cx, 100, 260, 140, AMBER, 0.28)
    lamp(ctx, c.cx, 26, 6, "lit")
    sx, sy, sw, sh = stage.box("scrapOfLetter")
    ctx.rectangle(sx - 30, sy + sh - 4, sw + 60, 6)
    body(ctx, WOOD, sx - 30, sy + sh - 4, sw + 60, 6, 1)
    hx, hy, hw, hh = stage.box("hatch")
    ctx.rectangle(hx - 6, hy - 6, hw + 12, hh + 12)
    body(ctx, STEEL_DARK, hx - 6, hy - 6, hw + 12, hh + 12, 1.2)
    crate(ctx, 170, 200, 60, 56, seed=522)
    vignette(ctx, c.w, c.h, 0.6)


def hatch(c):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, (0.45, 0.47, 0.50), r=3, rivets=True)
    rounded(ctx, c.w * 0.8, c.h * 0.4, 8, c.h * 0.2, 2)
    body(ctx, STEEL_DARK, c.w * 0.8, c.h * 0.4, 8, c.h * 0.2, 1)
    # Its five-button panel, small, on the hatch.
    for k in range(5):
        button(ctx, c.w * 0.18 + k * c.w * 0.13, c.h * 0.75, 4, (0.85, 0.82, 0.72), square=True)


def hatch_open(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, c.h, [(0, (0.04, 0.04, 0.05)), (1, (0.12, 0.11, 0.10))]))
    polygon(ctx, [(0, 0), (-c.w * 0.3, c.h * 0.08), (-c.w * 0.3, c.h * 0.92), (0, c.h)])
    body(ctx, (0.45, 0.47, 0.50), -c.w * 0.3, 0, c.w * 0.3, c.h, 1)


def complete(c):
    lamp(c.ctx, c.cx, c.cy, c.h * 0.35, "lit", GREEN, kind="indicator")


def cabinet_small(c):
    cabinet(c.ctx, 2, 2, c.w - 4, c.h - 4, "closed", (0.35, 0.25, 0.16), doors=2)


def scrap(c):
    paper(c.ctx, 2, 2, c.w - 4, c.h - 4, "...I'm sorry...", size=6, torn="right", angle=-6, font=SERIF)


ART = {"images/background.png": background, "images/hatch.png": hatch, "images/hatchOpen.png": hatch_open,
       "images/complete.png": complete, "images/cabinet.png": cabinet_small, "images/scrapOfLetter.png": scrap}
