"""The poker table up close: the baize with three numbered spots for cards, five cards dealt
along the near edge, and the hatch under the spots that opens with a key in it."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

CARDS = {"2Spades": ("2", "Spades"), "7Hearts": ("7", "Hearts"), "QueenClubs": ("Queen", "Clubs"),
         "AceDiamonds": ("Ace", "Diamonds"), "10Spades": ("10", "Spades")}


def background(c):
    backdrop(c.ctx, c.w, c.h, "carpet", (0.22, 0.10, 0.10), seed=741)


def table(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 60)
    body(ctx, (0.34, 0.16, 0.08), 2, 2, c.w - 4, c.h - 4, 1.6)
    rounded(ctx, 24, 24, c.w - 48, c.h - 48, 44)
    fill(ctx, radial(c.w / 2, c.h * 0.4, c.w * 0.6, [(0, lighter(FELT, 0.15)), (1, darker(FELT, 0.3))]))
    noise(ctx, 24, 24, c.w - 48, c.h - 48, 742, c.w * c.h / 60, BLACK, 0.06, (0.4, 1.2))


def spot(n):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 4, 4, c.w - 8, c.h - 8, 8)
        ctx.set_source_rgba(*PARCHMENT, 0.8)
        ctx.set_line_width(2.5)
        ctx.set_dash([8, 5])
        ctx.stroke()
        ctx.set_dash([])
        text(ctx, str(n), c.cx, c.cy + 16, 44, (1, 1, 1), SERIF, True, alpha=0.45)
    return draw


def card_drawing(value):
    rank, suit = CARDS[value]
    return lambda c: playing_card(c.ctx, 1, 1, c.w - 2, c.h - 2, rank, suit)


def card_shadow(c):
    rounded(c.ctx, 0, 0, c.w, c.h, 7)
    fill(c.ctx, (0, 0, 0, 0.4))


ART = {
    "images/background.png": background,
    "images/table.png": table,
    "images/hatch.png": lambda c: hatch(c.ctx, 2, 2, c.w - 4, c.h - 4, "open", (0.26, 0.12, 0.06), lit=True),
    "images/key.png": hatch_key,
    "images/shadow.png": card_shadow,
}
for n in (1, 2, 3):
    ART[f"images/spot{n}.png"] = spot(n)
for v in CARDS:
    ART[f"{v}.png"] = card_drawing(v)
