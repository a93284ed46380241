"""The gold box's front up close: four round gilt buttons numbered 1 to 4, each lighting as it
is pressed."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *

GOLD = (0.85, 0.66, 0.22)


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    body(ctx, GOLD, 0, 0, c.w, c.h, 1)
    rounded(ctx, 120, 110, 460, 140, 10)
    body(ctx, darker(GOLD, 0.25), 120, 110, 460, 140, 1.4)
    vignette(ctx, c.w, c.h, 0.5)


def plate(n):
    def draw(c):
        ctx = c.ctx
        circle(ctx, c.cx, c.cy, c.w * 0.44)
        body(ctx, lighter(GOLD, 0.1), 0, 0, c.w, c.h, 1.2)
        circle(ctx, c.cx, c.cy, c.w * 0.32)
        body(ctx, darker(GOLD, 0.1), 0, 0, c.w, c.h, 0.8)
        text(ctx, str(n), c.cx, c.cy + c.h * 0.13, c.h * 0.36, INK, SERIF, True)
    return draw


def lit(n):
    def draw(c):
        ctx = c.ctx
        glow(ctx, c.cx, c.cy, c.w * 0.5, AMBER, 0.7)
        circle(ctx, c.cx, c.cy, c.w * 0.44)
        ctx.set_source_rgba(1, 0.9, 0.5, 1)
        ctx.set_line_width(3)
        ctx.stroke()
    return draw


ART = {"images/background.png": background}
for _n in range(1, 5):
    ART[f"images/plate{_n}.png"] = plate(_n)
    ART[f"images/button{_n}.png"] = lit(_n)
