"""The bar's cellar: brick vaults under a bare bulb, casks stacked on the left, a door into the
store room in the middle and the back room's door on the right."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    cellar_room(ctx, c.w, c.h, back=(0.1, 0.14, 0.9, 0.72), seed=781)
    hanging_bulb(ctx, 300, 0, 30, 6)
    pipe(ctx, [(60, 70), (640, 70)], 6, RUST)
    for pid in ("barrels", "room", "subRoom"):
        x, y, w, h = stage.box(pid)
        shadow(ctx, x + w / 2, y + h, w * 0.55, 5)
    vignette(ctx, c.w, c.h, 0.6)


def barrels(c):
    ctx = c.ctx
    w, h = c.w, c.h
    barrel(ctx, 2, h * 0.45, w * 0.46, h * 0.54, wood=True)
    barrel(ctx, w * 0.5, h * 0.45, w * 0.46, h * 0.54, wood=True)
    barrel(ctx, w * 0.26, 1, w * 0.46, h * 0.46, wood=True)


def plain_door(colour, words):
    def draw(c):
        door(c.ctx, 0, 0, c.w, c.h, "closed", colour=colour, frame=(0.22, 0.20, 0.20), panels=1)
        plate(c.ctx, 8, 16, c.w - 16, 13, words, PARCHMENT, INK)
    return draw


ART = {"images/background.png": background, "images/barrels.png": barrels,
       "images/room.png": plain_door((0.32, 0.24, 0.16), "STORE"),
       "images/subRoom.png": plain_door((0.26, 0.28, 0.30), "PRIVATE")}
