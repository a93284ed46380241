"""The arrow sign, close: painted on the pier, left first, then right."""

from artkit import *


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, (0.30, 0.30, 0.34), seed=551)
    vignette(ctx, c.w, c.h, 0.7)


def arrows(c):
    ctx = c.ctx
    sign(ctx, 2, 2, c.w - 4, c.h - 4, "", colour=(0.12, 0.30, 0.55))
    text(ctx, "1", 24, c.h * 0.68, 20, WHITE, SANS, True)
    arrow(ctx, c.w * 0.45, c.h * 0.5, c.w * 0.12 + 14, c.h * 0.5, 8, WHITE)
    text(ctx, "2", c.w * 0.58, c.h * 0.68, 20, WHITE, SANS, True)
    arrow(ctx, c.w * 0.64, c.h * 0.5, c.w - 14, c.h * 0.5, 8, WHITE)


ART = {"images/background.png": background, "images/arrows.png": arrows}
