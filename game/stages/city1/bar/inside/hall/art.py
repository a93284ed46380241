"""The bar's back hall: the toilet door on the left, the stairs going up in the middle, the
cellar door on the right."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    bar_room(ctx, c.w, c.h, back=(0.14, 0.12, 0.86, 0.70), seed=681)
    hanging_bulb(ctx, 350, 0, 30, 6)
    framed_picture(ctx, 260, 80, 40, 30, seed=682)
    for pid in ("toilet", "cellarDoor"):
        x, y, w, h = stage.box(pid)
        shadow(ctx, x + w / 2, y + h, w * 0.5, 4)
    vignette(ctx, c.w, c.h, 0.55)


def toilet_door(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.30, 0.36, 0.42), panels=2, sign="WC")


def cellar_door(c):
    ctx = c.ctx
    door(ctx, 0, 0, c.w, c.h, "closed", colour=(0.30, 0.22, 0.16), panels=1)
    plate(ctx, 8, 18, c.w - 16, 14, "CELLAR", PARCHMENT, INK)


def stairs(c):
    """A flight of stairs climbing away up the middle of the hall, a rail on the right."""
    ctx = c.ctx
    w, h = c.w, c.h
    n = 9
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.08, 0.05, 0.04))
    for k in range(n):
        t = k / n
        sw = w * (1 - 0.45 * t)
        sx = (w - sw) / 2
        sy = h - (k + 1) * h / n
        ctx.rectangle(sx, sy, sw, h / n)
        body(ctx, mix(BAR_WOOD, (0.1, 0.06, 0.04), t * 0.7), sx, sy, sw, h / n, 0.8)
        ctx.rectangle(sx, sy, sw, 2.5)
        fill(ctx, lighter(BAR_WOOD, 0.2))
    ctx.move_to(w - 4, h)
    ctx.line_to(w * 0.72, 4)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.rectangle(0, 0, w, h)
    outline(ctx, 1.4)


ART = {"images/background.png": background, "images/toilet.png": toilet_door, "images/stairs.png": stairs,
       "images/cellarDoor.png": cellar_door}
