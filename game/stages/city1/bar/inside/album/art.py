"""The album open on the bar's table: a photo of the poker night with its three cards laid on
their spots, and the caption naming them in order, whole."""

from artkit import *
from artkit.city_things import *

CARDS = [("7", "Hearts", "7 of Hearts", "1st"), ("Queen", "Clubs", "Queen of Clubs", "2nd"),
         ("Ace", "Diamonds", "Ace of Diamonds", "3rd")]


def background(c):
    backdrop(c.ctx, c.w, c.h, "wood", BAR_WOOD, seed=421)


def album(c):
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 0, 0, w, h, 6)
    body(ctx, (0.40, 0.12, 0.14), 0, 0, w, h, 1.4)
    for px in (8, w / 2 + 2):
        rounded(ctx, px, 8, w / 2 - 10, h - 16, 2)
        fill(ctx, linear(px, 0, px + w / 2, 0, [(0, (0.96, 0.94, 0.88)), (1, (0.88, 0.85, 0.78))]), preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
    ctx.rectangle(w / 2 - 1, 8, 2, h - 16)
    fill(ctx, (0, 0, 0, 0.3))
    # Left page: the photo of the table, three cards on their spots.
    ctx.rectangle(22, 22, w / 2 - 38, h - 70)
    fill(ctx, WHITE, preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    ctx.rectangle(27, 27, w / 2 - 48, h - 80)
    fill(ctx, FELT)
    for i, (rank, suit, _, place) in enumerate(CARDS):
        x = 34 + i * 46
        playing_card(ctx, x, 40, 38, 54, rank, suit)
        text(ctx, place, x + 19, 112, 11, WHITE, SANS, True)
    text(ctx, "Our poker night", w / 4, h - 26, 15, INK, SERIF, True, max_width=w / 2 - 30)
    # Right page: the caption, each card and its place on a line of its own.
    text(ctx, "Our poker night:", w * 0.75, 40, 15, INK, SERIF, True, max_width=w / 2 - 30)
    for i, (_, _, name, place) in enumerate(CARDS):
        text(ctx, f"{place}: {name}", w / 2 + 24, 78 + i * 32, 15, INK, SERIF, False, align="left", max_width=w / 2 - 36)


ART = {"images/background.png": background, "images/albumArt.png": album}
