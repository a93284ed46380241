"""The board with the poster scraped off: the code painted underneath, scraps left round it."""

from artkit import *
from artkit.city_things import *

_close = load_art(__file__.replace("clue/art.py", "art.py"))
_board = load_art(__file__.replace("close/clue/art.py", "art.py"))


def clue(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.86, 0.84, 0.78))
    noise(ctx, 0, 0, c.w, c.h, 120, 300, BLACK, 0.06, (0.5, 2))
    _board.painted_code(ctx, 0, 0, c.w, c.h)


ART = {"images/background.png": _close.background, "images/clue.png": clue}
