"""The monitor close-up: the news picture, two strips that scroll left one after the other."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

ROOM = load_art(Path(__file__).parent.parent.parent / "art.py")


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.06, 0.06, 0.08))
    rounded(ctx, 8, 20, c.w - 16, c.h - 40, 10)
    body(ctx, (0.12, 0.12, 0.13), 8, 20, c.w - 16, c.h - 40, 2)


def strip(n):
    def draw(c):
        ROOM.news_strip(c.ctx, 0, 0, c.w, c.h, (n - 1) * c.w, 2 * c.w)
        for yy in range(0, int(c.h), 3):
            c.ctx.rectangle(0, yy, c.w, 0.8)
        fill(c.ctx, (0, 0, 0, 0.15))
    return draw


ART = {"images/background.png": background, "images/screen1.png": strip(1), "images/screen2.png": strip(2)}
