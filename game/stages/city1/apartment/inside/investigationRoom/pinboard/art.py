"""The pinboard up close: photographs of her, of the red car, of the old bridge and of the river,
joined by red string around a note."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *
from artkit.city2_things import note


def background(c):
    wallpaper((0.40, 0.42, 0.40))(c.ctx, 0, 0, c.w, c.h)
    vignette(c.ctx, c.w, c.h, 0.55)


def board(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 6, c.h - 4, c.w * 0.48, 8, 0.5)
    cork_board(ctx, 0, 0, c.w, c.h)
    photo(ctx, 30, 24, 100, 84, "face", -5)
    photo(ctx, 160, 30, 110, 84, "car", 3)
    photo(ctx, 296, 22, 96, 90, "bridge", -3)
    photo(ctx, 60, 140, 110, 86, "water", 4)
    note(ctx, 210, 140, 150, 90, "Who was driving?", angle=-3, pin=False)
    string_line(ctx, [(80, 26), (215, 32), (344, 24)])
    string_line(ctx, [(215, 32), (115, 142)])
    string_line(ctx, [(344, 24), (285, 142)])


ART = {"images/background.png": background, "images/board.png": board}
