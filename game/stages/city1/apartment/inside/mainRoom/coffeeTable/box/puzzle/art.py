"""The box's lock up close: three brass-rimmed panels on the lid, each with its own pair of shapes
engraved along its top and two sockets below for the shapes given to it, and the four shape
buttons along the front."""

from artkit import *
from artkit.city_things import *

PAIRS = {1: ("circle", "star"), 2: ("square", "square"), 3: ("triangle", "circle")}


def background(c, stage):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, WOOD_DARK, plank=60, seed=321)
    rounded(ctx, 110, 20, 480, 320, 10)
    body(ctx, (0.45, 0.28, 0.16), 110, 20, 480, 320, 2)
    rounded(ctx, 124, 34, 452, 292, 6)
    ctx.set_source_rgba(*BRASS, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    text(ctx, "Give each panel its two shapes", 350, 58, 13, PARCHMENT, SERIF, True)
    # The strip the buttons sit in.
    rounded(ctx, 150, 255, 400, 60, 6)
    body(ctx, (0.30, 0.18, 0.10), 150, 255, 400, 60, 1.2)
    vignette(ctx, c.w, c.h, 0.5)


def square_plate(n):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 1, 1, c.w - 2, c.h - 2, 5)
        body(ctx, BRASS, 1, 1, c.w - 2, c.h - 2, 1.2)
        rounded(ctx, 6, 24, c.w - 12, c.h - 30, 4)
        fill(ctx, (0.12, 0.10, 0.08), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        # The panel's own pair along its top: number, shape, plus, shape.
        a, b = PAIRS[n]
        text(ctx, str(n), 12, 17, 12, INK, SERIF, True)
        shape(ctx, a, c.w / 2 - 18, 12, 7)
        text(ctx, "+", c.w / 2, 17, 13, INK, SANS, True)
        shape(ctx, b, c.w / 2 + 18, 12, 7)
        # Two sockets where the given shapes sit.
        for sx in (c.w / 2 - 25, c.w / 2 + 25):
            circle(ctx, sx, c.h / 2, 18)
            ctx.set_source_rgba(*BRASS, 0.35)
            ctx.set_line_width(1)
            ctx.set_dash([3, 2])
            ctx.stroke()
            ctx.set_dash([])
    return draw


def selected(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 5)
    ctx.set_source_rgba(*AMBER, 1)
    ctx.set_line_width(3)
    ctx.stroke()


def placed(kind):
    def draw(c):
        shape(c.ctx, kind, c.cx, c.cy, c.w * 0.38)
    return draw


def button_plate(kind):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 2, 2, c.w - 4, c.h - 4, 6)
        body(ctx, (0.82, 0.80, 0.74), 2, 2, c.w - 4, c.h - 4, 1.2)
        shape(ctx, kind, c.cx, c.h * 0.42, 11)
        text(ctx, kind, c.cx, c.h - 6, 9, INK, SANS, True)
    return draw


def button_pressed(kind):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 2, 2, c.w - 4, c.h - 4, 6)
        fill(ctx, (1, 0.8, 0.3, 0.35), preserve=True)
        ctx.set_source_rgba(*AMBER, 1)
        ctx.set_line_width(2.5)
        ctx.stroke()
    return draw


ART = {"images/background.png": background, "images/square.png": selected}
for _n in (1, 2, 3):
    ART[f"images/squarePlate{_n}.png"] = square_plate(_n)
for _k in ("circle", "square", "triangle", "star"):
    ART[f"images/shape-{_k}.png"] = placed(_k)
    ART[f"images/buttonPlate{_k}.png"] = button_plate(_k)
    ART[f"images/button-{_k}.png"] = button_pressed(_k)
