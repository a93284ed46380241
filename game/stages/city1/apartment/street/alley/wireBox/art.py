"""The wire box opened: eight numbered push buttons in two rows, pieces of tape holding some of
them in; a held button lights."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    metal(ctx, 0, 0, c.w, c.h, (0.50, 0.51, 0.47))
    metal(ctx, 180, 60, 340, 210, (0.20, 0.20, 0.22), r=6, rivets=True)
    text(ctx, "LIGHTING CIRCUITS", 350, 82, 12, FADED, SANS, True)
    vignette(ctx, c.w, c.h, 0.55)


def face(n):
    def draw(c):
        button(c.ctx, c.cx, c.cy, 15, colour=(0.84, 0.84, 0.80), label=str(n))
    return draw


def lit(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, 22, AMBER, 0.6)
    circle(ctx, c.cx, c.cy, 18)
    ctx.set_source_rgba(*AMBER, 0.9)
    ctx.set_line_width(3)
    ctx.stroke()


def tape(n):
    def draw(c):
        ctx = c.ctx
        with saved(ctx):
            ctx.translate(c.cx, c.cy)
            ctx.rotate(math.radians(-8 + (n % 3) * 6))
            polygon(ctx, [(-24, -6), (24, -7), (23, 6), (-23, 7)])
            fill(ctx, (0.92, 0.86, 0.62, 0.55), preserve=True)
            outline(ctx, 0.6, alpha=0.4)
            ctx.new_path()
    return draw


ART = {"images/background.png": background, "images/buttonLit.png": lit}
for _n in range(1, 9):
    ART[f"images/buttonFace{_n}.png"] = face(_n)
    ART[f"images/tape{_n}.png"] = tape(_n)
