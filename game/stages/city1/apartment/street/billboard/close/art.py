"""The film poster up close, from the ladder: pasted over the board, a corner lifting."""

from artkit import *
from artkit.city_things import *

_street = load_art(__file__.replace("billboard/close/art.py", "art.py"))


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.16, 0.16, 0.18))
    ctx.rectangle(150, 70, 400, 220)
    fill(ctx, (0.86, 0.84, 0.78), preserve=True)
    outline(ctx, 2)
    ctx.new_path()
    metal(ctx, 0, 300, c.w, 60, STEEL_DARK)
    vignette(ctx, c.w, c.h, 0.6)


def film_poster(c):
    ctx = c.ctx
    poster(ctx, 2, 2, c.w - 4, c.h - 4, "REVENGE OF THE PIGEONS 3", ["This time they're not just cooing", "IN CINEMAS NOW"],
           colour=(0.30, 0.55, 0.75), accent=YELLOW, ink=WHITE, tape=False,
           picture=lambda ctx, x, y, w, h: [_street.pigeon(ctx, x + w * (0.3 + 0.2 * k), y + h * 0.6, h * 0.45) for k in range(3)])
    # The lifting corner a scraper could get under.
    polygon(ctx, [(c.w - 2, c.h - 40), (c.w - 2, c.h - 2), (c.w - 40, c.h - 2)])
    fill(ctx, (0.86, 0.84, 0.78))
    polygon(ctx, [(c.w - 2, c.h - 40), (c.w - 40, c.h - 2), (c.w - 30, c.h - 32)])
    body(ctx, (0.85, 0.88, 0.92), c.w - 40, c.h - 40, 38, 38, 1)


ART = {"images/background.png": background, "images/poster.png": film_poster}
