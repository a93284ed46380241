"""The gold box up close on the bedside table: closed, its four buttons on the front; open, the
lid up and a small key inside."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, (0.46, 0.30, 0.20), 46, seed=521)
    vignette(ctx, c.w, c.h, 0.55)


def gold(state):
    def draw(c):
        ctx = c.ctx
        shadow(ctx, c.cx + 4, c.h - 4, c.w * 0.45, 6, 0.5)
        gold_box(ctx, 10, 40 if state == "open" else 10, c.w - 20, c.h - (50 if state == "open" else 20), state)
    return draw


def key_img(c):
    small_key(c.ctx, c.cx, c.cy, c.w * 0.8, -15)


def blue_piece(c):
    stone_piece(c.ctx, c.cx, c.cy, min(c.w, c.h) * 0.4)


ART = {"images/background.png": background, "images/box.png": gold("closed"), "images/open.png": gold("open"),
       "images/key.png": key_img, "images/bluePiece.png": blue_piece}
