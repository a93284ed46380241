"""The street door's keypad up close: a steel plate of keys, the 5 gone from its socket until it
is put back, and the small lamp that lights while a key is held."""

from artkit import *
from artkit.city_things import *


def background(c, stage):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, c.h, BRICK, brick=(60, 24), seed=141)
    metal(ctx, 350 - 95, 180 - 120, 190, 240, STEEL_DARK, r=8, rivets=True)
    rounded(ctx, 350 - 80, 180 - 108, 160, 14, 2)
    fill(ctx, (0.1, 0.1, 0.12))
    text(ctx, "ENTER CODE", 350, 180 - 97, 10, FADED, SANS, True)
    lx, ly = stage.centre("light")
    lamp(ctx, lx, ly, 6, "dark", colour=GREEN, kind="indicator")
    vignette(ctx, c.w, c.h, 0.6)


def key_face(label):
    def draw(c):
        button(c.ctx, c.cx, c.cy, min(c.w, c.h) * 0.4, colour=(0.82, 0.82, 0.80), square=True, label=label)
    return draw


def hole(c):
    ctx = c.ctx
    rounded(ctx, c.cx - 19, c.cy - 19, 38, 38, 5)
    body(ctx, STEEL_DARK, c.cx - 19, c.cy - 19, 38, 38, 1)
    rounded(ctx, c.cx - 14, c.cy - 14, 28, 28, 3)
    fill(ctx, (0.03, 0.03, 0.04))
    for dx in (-6, 6):
        ctx.rectangle(c.cx + dx - 1, c.cy - 8, 2, 16)
        fill(ctx, STEEL)


def light(c):
    lamp(c.ctx, c.cx, c.cy, 6, "lit", colour=GREEN, kind="indicator")


ART = {"images/background.png": background, "images/hole.png": hole, "images/missingButton.png": key_face("5"),
       "images/light.png": light}
for _d in "12346789" + "0":
    ART[f"images/key{_d}.png"] = key_face(_d)
