"""The bedroom at night: the shelf of five books on the left wall (the dial order appears on a
card under it once the books stand right), the chest of drawers with its dials, the gold box on
the bedside table, the bed, and a painting of tally marks over it."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = flat_room(c, back=(0.17, 0.2, 0.83, 0.68), wall=(0.42, 0.36, 0.44), floor=(0.45, 0.30, 0.20),
                               seed=501)
    bed(ctx, 400, 150, 190, 120)
    gx, gy, gw, gh = stage.box("goldBox")
    # The bedside table under the gold box.
    low_cabinet(ctx, gx - 14, gy + gh - 4, gw + 28, 248 - (gy + gh) + 20, doors=1)
    dx, dy, dw, dh = stage.box("drawer")
    shadow(ctx, dx + dw / 2, dy + dh, dw * 0.55, 6)
    rug(ctx, 470, 300, 120, 22, (0.30, 0.34, 0.50))
    vignette(ctx, c.w, c.h, 0.45)


def books(c):
    bookcase_shelf(c.ctx, 4, 2, c.w - 8, c.h - 10, seed=502)


def book_clue(c):
    ctx = c.ctx
    paper(ctx, 2, 1, c.w - 4, c.h - 2, None, colour=(0.98, 0.95, 0.80))
    text(ctx, "2 4 1 5 3", c.cx, c.h * 0.76, c.h * 0.7, INK, SERIF, True)


def chest(c):
    ctx = c.ctx
    ctx.rectangle(2, 6, c.w - 4, c.h - 10)
    body(ctx, (0.42, 0.26, 0.16), 2, 6, c.w - 4, c.h - 10, 1.4)
    ctx.rectangle(0, 2, c.w, 8)
    body(ctx, (0.50, 0.32, 0.20), 0, 2, c.w, 8, 1.2)
    rounded(ctx, c.w * 0.25, 14, c.w * 0.5, 14, 2)
    body(ctx, BRASS, c.w * 0.25, 14, c.w * 0.5, 14, 0.8)
    for k in range(5):
        ctx.rectangle(c.w * 0.28 + k * c.w * 0.09, 16, c.w * 0.06, 10)
        fill(ctx, (0.18, 0.14, 0.10))
    for k in range(2):
        drawer(ctx, 10, 32 + k * 26, c.w - 20, 22, "closed", (0.46, 0.29, 0.18))


def gold(state):
    def draw(c):
        gold_box(c.ctx, 4, 10, c.w - 8, c.h - 12, state)
    return draw


def box_key(c):
    small_key(c.ctx, c.cx, c.cy, c.w * 0.7, -20)


def tally_painting(c):
    ctx = c.ctx
    ctx.rectangle(2, 2, c.w - 4, c.h - 4)
    body(ctx, WOOD_DARK, 2, 2, c.w - 4, c.h - 4, 1.2)
    ctx.rectangle(8, 8, c.w - 16, c.h - 16)
    fill(ctx, (0.90, 0.86, 0.74))
    for k, n in enumerate((3, 1, 4, 5, 2)):
        tally(ctx, 14 + k * (c.w - 28) / 5 + (c.w - 28) / 10, c.cy, n, 18, (0.25, 0.20, 0.40), 1.4, step=(c.w - 28) / 25)


ART = {"images/background.png": background, "images/books.png": books, "images/bookClue.png": book_clue,
       "images/drawer.png": chest, "images/goldBox.png": gold("closed"), "images/goldBoxOpen.png": gold("open"),
       "images/goldBoxOpenKey.png": box_key, "images/painting.png": tally_painting}
