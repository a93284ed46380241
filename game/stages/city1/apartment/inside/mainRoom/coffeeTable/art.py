"""The coffee table from above: the small wooden box with its three brass panels, which opens to
show a blue stone piece, and the pizza box."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, (0.50, 0.32, 0.20), 46, seed=441)
    circle(ctx, 520, 300, 26)
    ctx.set_source_rgba(0.3, 0.15, 0.05, 0.3)
    ctx.set_line_width(3)
    ctx.stroke()
    vignette(ctx, c.w, c.h, 0.55)


def closed_box(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 4, c.h - 6, c.w * 0.45, 6, 0.5)
    box(ctx, 6, 10, c.w - 12, c.h - 16, "closed", (0.45, 0.28, 0.16), lid=0.45, metal_edges=False)
    for k in range(3):
        rounded(ctx, 24 + k * 40, 18, 32, 24, 2)
        body(ctx, BRASS, 24 + k * 40, 18, 32, 24, 0.8)
    padlock(ctx, c.cx, 66, 14)


def open_box(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 4, c.h - 6, c.w * 0.45, 6, 0.5)
    box(ctx, 6, 50, c.w - 12, c.h - 56, "open", (0.45, 0.28, 0.16), lid=0.45, metal_edges=False)


def blue_piece(c):
    stone_piece(c.ctx, c.cx, c.cy, c.w * 0.4)


def pizza_closed(c):
    shadow(c.ctx, c.cx + 4, c.h - 4, c.w * 0.45, 5, 0.5)
    pizza_box(c.ctx, 4, 4, c.w - 8, c.h - 8)


ART = {"images/background.png": background, "images/box.png": closed_box, "images/boxOpen.png": open_box,
       "images/bluePiece.png": blue_piece, "images/pizza.png": pizza_closed}
