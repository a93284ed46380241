"""The poster lying on the locked room's floor, face up and whole: the bar's poker night."""

from artkit import *
from artkit.city_things import *


def background(c):
    backdrop(c.ctx, c.w, c.h, "carpet", (0.30, 0.16, 0.14), seed=431)


def poster_art(c):
    ctx = c.ctx

    def picture(ctx, x, y, w, h):
        for i, (rank, suit) in enumerate([("Ace", "Spades"), ("King", "Hearts"), ("Queen", "Diamonds")]):
            playing_card(ctx, x + w / 2 - 45 + i * 30, y + 4 + abs(i - 1) * 4, 30, h - 8, rank, suit)

    poster(ctx, 4, 4, c.w - 8, c.h - 8, "POKER NIGHT", ["Every Friday, upstairs", "Members only"],
           colour=(0.88, 0.84, 0.70), accent=(0.10, 0.40, 0.24), angle=-3, tape=False, picture=picture)


ART = {"images/background.png": background, "images/posterArt.png": poster_art}
