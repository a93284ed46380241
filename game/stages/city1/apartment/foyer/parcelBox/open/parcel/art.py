"""The parcel's label up close: addressed to flat 1A, with a note scrawled on it for the lift."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *


def background(c, stage):
    ctx = c.ctx
    col = (0.66, 0.50, 0.32)
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, col)
    noise(ctx, 0, 0, c.w, c.h, 141, 1400, darker(col, 0.4), 0.2, (0.4, 1.4))
    ctx.rectangle(0, c.h * 0.1, c.w, 46)
    fill(ctx, (0.82, 0.72, 0.50, 0.75))
    x, y, w, h = stage.box("label")
    shadow(ctx, x + w / 2 + 4, y + h / 2 + 5, w * 0.52, h * 0.52, 0.4)
    vignette(ctx, c.w, c.h, 0.6)


def label(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 3)
    body(ctx, PAPER, 1, 1, c.w - 2, c.h - 2, 1)
    ctx.rectangle(1, 1, c.w - 2, 20)
    fill(ctx, (0.80, 0.20, 0.18))
    text(ctx, "PARCEL POST", c.w / 2, 15, 12, WHITE, SANS, True)
    text(ctx, "To:", 12, 42, 12, INK, SANS, False, align="left")
    text(ctx, "Flat 1A", 44, 46, 22, INK, SANS, True, align="left")
    # Written across the bottom in biro.
    text(ctx, "Lift: B 1 G B G 2", c.w / 2, 92, 22, (0.10, 0.18, 0.55), SANS, True, rotate=-2, max_width=c.w - 20)
    for k in range(0, int(c.w - 24), 4):
        ctx.rectangle(12 + k, 112, 2 if k % 8 else 1, 14)
    fill(ctx, INK)


ART = {"images/background.png": background, "images/label.png": label}
