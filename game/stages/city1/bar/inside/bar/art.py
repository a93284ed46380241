"""Behind the bar counter: the back bar's shelves of bottles and its mirror, the television on
its bracket above, and the four beer pumps standing on the polished counter."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = bar_room(ctx, c.w, c.h, back=(0.06, 0.08, 0.94, 0.62), seed=601, dado=False)
    # The back bar: a mirror between shelves of bottles.
    ctx.rectangle(x0 + 40, y0 + 20, x1 - x0 - 80, y1 - y0 - 20)
    body(ctx, WOOD_DARK, x0 + 40, y0 + 20, x1 - x0 - 80, y1 - y0 - 20, 1.2)
    ctx.rectangle(350, y0 + 40, 190, 90)
    fill(ctx, linear(350, y0 + 40, 540, y0 + 130, [(0, (0.55, 0.62, 0.66)), (1, (0.30, 0.34, 0.38))]), preserve=True)
    outline(ctx, 2, BRASS)
    ctx.new_path()
    for sy in (y0 + 110, y0 + 160, y1 - 8):
        shelf(ctx, x0 + 44, sy, x1 - x0 - 88, 5)
        bottles(ctx, x0 + 50, sy, x1 - x0 - 100, seed=int(sy), height=(20, 32))
    tx, ty, tw, th = stage.box("tv")
    ctx.rectangle(tx + tw / 2 - 10, ty - 14, 20, 16)
    body(ctx, STEEL_DARK, tx + tw / 2 - 10, ty - 14, 20, 16, 1)
    # The counter across the front, the pumps' drip tray on it.
    counter_front(ctx, -10, 226, c.w + 20, c.h - 226, top=14)
    px, py, pw, ph = stage.box("pumps")
    rounded(ctx, px - 6, 224, pw + 12, 8, 2)
    body(ctx, STEEL_DARK, px - 6, 224, pw + 12, 8, 0.8)
    for k in range(3):
        hanging_bulb(ctx, 200 + k * 150, 0, 18, 5)
    vignette(ctx, c.w, c.h, 0.5)


def television(c):
    tv_set(c.ctx, 0, 0, c.w, c.h, (5, 5, c.w - 10, c.h - 10), "off")


def pumps(c):
    ctx = c.ctx
    for k in range(4):
        beer_pump(ctx, 2 + k * (c.w - 4) / 4, 0, (c.w - 4) / 4, c.h, k + 1)


ART = {"images/background.png": background, "images/tv.png": television, "images/pumps.png": pumps}
