"""The investigation room: a bare study with its door back to the hall, a pinboard of photos and
red string over the table, a tall board of clippings beside it, and a book left on the floor."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c, stage):
    ctx = c.ctx
    flat_room(c, back=(0.17, 0.2, 0.83, 0.68), wall=(0.40, 0.42, 0.40), floor=(0.42, 0.30, 0.20), seed=461)
    tx, ty, tw, th = stage.box("table")
    shadow(ctx, tx + tw / 2, ty + th, tw * 0.5, 6)
    bx, by, bw, bh = stage.box("book")
    shadow(ctx, bx + bw / 2, by + bh, bw * 0.5, 3)
    vignette(ctx, c.w, c.h, 0.45)


def hall(c):
    door(c.ctx, 2, 2, c.w - 4, c.h - 2, "open", colour=(0.52, 0.36, 0.24),
         beyond=lambda ctx, x, y, w, h: (ctx.rectangle(x, y, w, h), fill(ctx, (0.30, 0.26, 0.22))))


def book(c):
    from artkit.city2_things import book_thing
    book_thing(c.ctx, 2, 4, c.w - 4, c.h - 6, (0.20, 0.25, 0.45))


def board(c):
    ctx = c.ctx
    cork_board(ctx, 0, 0, c.w, c.h)
    photo(ctx, 8, 8, 30, 26, "face", -6)
    photo(ctx, 44, 12, 30, 24, "car", 4)
    photo(ctx, 76, 6, 26, 30, "bridge", -3)
    photo(ctx, 20, 44, 32, 26, "water", 5)
    paper(ctx, 60, 46, 40, 26, None, angle=-4, lined=True)
    string_line(ctx, [(23, 10), (59, 14), (89, 8)])
    string_line(ctx, [(59, 14), (36, 46)])


def board_large(c):
    ctx = c.ctx
    cork_board(ctx, 0, 0, c.w, c.h)
    for k in range(3):
        paper(ctx, 8, 8 + k * 22, c.w - 16, 18, None, angle=(-3, 2, -2)[k], lined=True)
        text(ctx, "NEWS", c.cx, 20 + k * 22, 7, INK, SERIF, True)


def table(c):
    ctx = c.ctx
    polygon(ctx, [(6, 18), (18, 4), (c.w - 18, 4), (c.w - 6, 18)])
    body(ctx, (0.50, 0.32, 0.20), 6, 4, c.w - 12, 14, 1.2)
    ctx.rectangle(6, 18, c.w - 12, 5)
    body(ctx, WOOD_DARK, 6, 18, c.w - 12, 5, 1)
    for lx in (12, c.w - 20):
        ctx.rectangle(lx, 23, 8, c.h - 23)
        body(ctx, WOOD_DARK, lx, 23, 8, c.h - 23, 1)
    paper(ctx, 30, 4, 30, 12, None, angle=-6)
    small_key(ctx, c.w - 50, 10, 16, -10)


ART = {"images/background.png": background, "images/hall.png": hall, "images/book.png": book,
       "images/pinboard.png": board, "images/pinboardLarge.png": board_large, "images/table.png": table}
