"""The pizza up close: cold, in its open box, two slices gone."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, (0.50, 0.32, 0.20), 46, seed=441)
    ctx.rectangle(c.w / 2 - 120, c.h / 2 - 120, 240, 240)
    body(ctx, PIZZA_BOX, c.w / 2 - 120, c.h / 2 - 120, 240, 240, 1.2)
    vignette(ctx, c.w, c.h, 0.55)


def pizza_top(c):
    pizza(c.ctx, c.cx, c.cy, c.w * 0.46)


ART = {"images/background.png": background, "images/pizza.png": pizza_top}
