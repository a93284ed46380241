"""The bedroom's book shelf up close: five books standing on the board, each with a paper band
on which its tally marks are drawn; once they stand right, a card above them shows the dials'
order."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *

COLOURS = [(0.55, 0.14, 0.12), (0.16, 0.30, 0.55), (0.18, 0.42, 0.24), (0.50, 0.36, 0.14), (0.36, 0.20, 0.42)]


def background(c, stage):
    ctx = c.ctx
    wallpaper((0.42, 0.36, 0.44))(ctx, 0, 0, c.w, c.h)
    x, y, w, h = stage.box("shelf")
    shadow(ctx, x + w / 2, y + h + 4, w * 0.5, 6, 0.5)
    vignette(ctx, c.w, c.h, 0.55)


def shelf(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    body(ctx, WOOD, 0, 0, c.w, c.h, 1.2)


def book(n):
    def draw(c):
        ctx = c.ctx
        book_spine(ctx, 6, 0, c.w - 12, c.h, COLOURS[n - 1])
        # The paper band the marks are drawn on.
        ctx.rectangle(8, c.h / 2 - 18, c.w - 16, 36)
        fill(ctx, PAPER, preserve=True)
        outline(ctx, 0.6)
        ctx.new_path()
    return draw


def line(c):
    ctx = c.ctx
    ctx.rectangle(1.5, 1, c.w - 3, c.h - 2)
    fill(ctx, INK)


def clue(c):
    ctx = c.ctx
    paper(ctx, 2, 2, c.w - 4, c.h - 4, None, colour=(0.98, 0.95, 0.80))
    text(ctx, "2 4 1 5 3", c.cx, c.h * 0.74, c.h * 0.62, INK, SERIF, True)


ART = {"images/background.png": background, "images/shelf.png": shelf, "images/clue.png": clue, "line.png": line}
for _n in range(1, 6):
    ART[f"images/book{_n}.png"] = book(_n)
SIZES = {"line.png": (6, 28)}
