"""The back room's television up close: the dark glass of its screen inside the wooden cabinet,
its grid of dots blinking one by one when a tape plays."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *


def background(c, stage):
    ctx = c.ctx
    x, y, w, h = stage.box("screen")
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.10, 0.08, 0.07))
    rounded(ctx, x - 60, y - 40, w + 170, h + 80, 20)
    body(ctx, (0.30, 0.22, 0.16), x - 60, y - 40, w + 170, h + 80, 2)
    rounded(ctx, x - 8, y - 8, w + 16, h + 16, 18)
    fill(ctx, (0.05, 0.05, 0.05))
    for k in range(2):
        dial(ctx, x + w + 55, y + 40 + k * 60, 16, angle=30 + k * 70, marks=0, colour=STEEL_DARK,
             face=(0.2, 0.2, 0.2), pointer=PARCHMENT)
    for k in range(4):
        ctx.rectangle(x + w + 35, y + h - 20 + k * 6, 40, 2.5)
        fill(ctx, (0.12, 0.09, 0.07))
    pool_of_light(ctx, c.w * 0.4, c.h * 0.3, 300, 160, AMBER, 0.1)
    vignette(ctx, c.w, c.h, 0.6)


def screen_image(c, stage):
    ctx = c.ctx
    screen(ctx, 0, 0, c.w, c.h, "off", r=16)
    # The faint marks where the dots light.
    for d in stage.props("dot"):
        v = d["visual"]
        cx = c.w / 2 + v["x"]
        cy = c.h / 2 + v["y"]
        circle(ctx, cx, cy, 4)
        fill(ctx, (0.25, 0.32, 0.28, 0.5))


def dot(c):
    glow(c.ctx, c.cx, c.cy, c.w * 0.6, PHOSPHOR, 0.7)
    circle(c.ctx, c.cx, c.cy, c.w * 0.3)
    fill(c.ctx, lighter(PHOSPHOR, 0.3))


ART = {"images/background.png": background, "images/screen.png": screen_image, "images/dot.png": dot}
