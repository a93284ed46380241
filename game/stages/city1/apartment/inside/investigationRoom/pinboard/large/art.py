"""The tall board of clippings, seen whole: three cut-out stories pinned one above another."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *

STORIES = ["Car found in river", "Bridge works delayed", "Bar owner denies all"]


def background(c):
    wallpaper((0.40, 0.42, 0.40))(c.ctx, 0, 0, c.w, c.h)
    vignette(c.ctx, c.w, c.h, 0.55)


def board(c):
    ctx = c.ctx
    cork_board(ctx, 0, 0, c.w, c.h)
    for k, title in enumerate(STORIES):
        # Narrow enough that all three stories show in a 4:3 window too.
        x, y = 14 + k * 152, 30 + (k % 2) * 20
        paper(ctx, x, y, 140, 240, None, angle=(-3, 2, -2)[k], colour=(0.90, 0.88, 0.82))
        text(ctx, title, x + 70, y + 34, 15, INK, SERIF, True, max_width=124)
        photo(ctx, x + 15, y + 50, 110, 80, ("water", "bridge", "city")[k], 0)
        for j in range(6):
            ctx.rectangle(x + 14, y + 150 + j * 12, 112 - (40 if j == 5 else 0), 2)
            fill(ctx, (0.3, 0.3, 0.3, 0.4))


ART = {"images/background.png": background, "images/board.png": board}
