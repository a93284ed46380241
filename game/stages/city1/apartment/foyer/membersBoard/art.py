"""The residents' board up close: notices pinned to cork, among them the note from flat 1A."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *


def background(c, stage):
    ctx = c.ctx
    backdrop(ctx, c.w, c.h, "wall", STAIR_WALL, seed=95)
    x, y, w, h = stage.box("board")
    shadow(ctx, x + w / 2 + 6, y + h / 2 + 8, w * 0.55, h * 0.55, 0.45)


def board(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 3)
    body(ctx, WOOD_DARK, 0, 0, c.w, c.h, 1.4)
    ctx.rectangle(8, 8, c.w - 16, c.h - 16)
    fill(ctx, (0.66, 0.48, 0.30))
    noise(ctx, 8, 8, c.w - 16, c.h - 16, 96, 900, BLACK, 0.14)
    text(ctx, "RESIDENTS", c.w / 2, 22, 11, PARCHMENT, SANS, True)
    notes = [
        (14, 32, 70, 56, "Bins go out Tuesday night", PAPER, -4),
        (176, 30, 70, 58, "Lift out of order again. Stairs!", (0.95, 0.86, 0.50), 5),
        (14, 100, 74, 56, "Lost: grey cat, answers to Biscuit", (0.78, 0.88, 0.96), 3),
        (176, 98, 72, 58, "Quiet after 11 please", PAPER, -3),
    ]
    for k, (x, y, w, h, words, col, ang) in enumerate(notes):
        paper(ctx, x, y, w, h, words, size=9, colour=col, angle=ang, shadow_alpha=0.3, seed=97 + k)
    # The note that matters, pinned in the middle.
    paper(ctx, 92, 36, 80, 118, "Flat 1A:\nrings\n3 1 4 6\n(spare key)", size=15, colour=(0.98, 0.97, 0.92),
          angle=-1, lined=True, shadow_alpha=0.4, font=SANS, bold=True, seed=101)
    for x, y in [(49, 34), (211, 32), (51, 102), (212, 100), (132, 38)]:
        circle(ctx, x, y, 2.6)
        body(ctx, RED, x - 2.6, y - 2.6, 5.2, 5.2, 0.6)


ART = {
    "images/background.png": background,
    "images/board.png": board,
}
