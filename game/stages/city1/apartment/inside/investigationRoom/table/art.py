"""The investigation room's table from above: an odd old key and a blue stone piece among papers."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, (0.50, 0.32, 0.20), 46, seed=481)
    paper(ctx, 200, 60, 140, 100, None, angle=-8, lined=True)
    paper(ctx, 380, 200, 120, 90, None, angle=6)
    vignette(ctx, c.w, c.h, 0.55)


def key_img(c):
    small_key(c.ctx, c.cx, c.cy, c.w * 0.8, -15, colour=(0.55, 0.50, 0.42))


def blue_piece(c):
    stone_piece(c.ctx, c.cx, c.cy, c.w * 0.4)


ART = {"images/background.png": background, "images/key.png": key_img, "images/bluePiece.png": blue_piece}
