"""The notepad up close: a lined pad with the page above it torn off, its writing pressed into this
one; charcoal rubbed over it brings the parcel box code out pale in the grey."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

SIZES = {"front.png": (700, 360)}
QUANTISE = {"front.png": False}


def background(c, stage):
    backdrop(c.ctx, c.w, c.h, "wall", STAIR_WALL, seed=92)
    ctx = c.ctx
    x, y, w, h = stage.box("paper")
    shadow(ctx, x + w / 2 + 6, y + h / 2 + 8, w * 0.55, h * 0.55, 0.45)


def pad(c):
    ctx = c.ctx
    paper(ctx, 2, 8, c.w - 4, c.h - 10, None, colour=(0.93, 0.90, 0.62), lined=True, shadow_alpha=0.0)
    # The binding with a frayed stub of the torn-off page.
    ctx.rectangle(2, 2, c.w - 4, 10)
    body(ctx, (0.28, 0.28, 0.32), 2, 2, c.w - 4, 10, 1)
    paper(ctx, 4, 9, c.w - 8, 6, None, colour=(0.93, 0.90, 0.62), torn="bottom", shadow_alpha=0.0, seed=93)
    # The pressed-in strokes, barely there: something was written on the page above.
    with saved(ctx):
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.set_line_width(1.2)
        for k in range(4):
            x = c.w * (0.22 + k * 0.19)
            ctx.move_to(x, c.h * 0.42)
            ctx.line_to(x + 8, c.h * 0.68)
            ctx.stroke()


def clue(c):
    rubbing(c.ctx, 0, 0, c.w, c.h, "7 3 9 1", seed=94)


def front(c):
    """What sits in front of the pad: the shade of the mailboxes' ledge along the top edge."""
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, 26)
    fill(ctx, linear(0, 0, 0, 26, [(0, (0.10, 0.07, 0.05), 0.85), (1, (0.10, 0.07, 0.05), 0.0)]))


ART = {
    "images/background.png": background,
    "images/paper.png": pad,
    "images/clue.png": clue,
    "front.png": front,
}
