"""Across the pool table: the table in front, and beyond it the quiz machine against the wall
with its prize hatch, which opens lit with a key in it once the quiz is won."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    bar_room(ctx, c.w, c.h, back=(0.05, 0.05, 0.95, 0.62), seed=671)
    # The quiz machine across the room, its hatch where the lit hatch opens.
    hx, hy, hw, hh = stage.box("hatchLit")
    mx, my, mw, mh = hx + hw / 2 - 45, 40, 90, 190
    rounded(ctx, mx, my, mw, mh, 6)
    body(ctx, (0.20, 0.18, 0.45), mx, my, mw, mh, 1.4)
    rounded(ctx, mx + 8, my + 6, mw - 16, 14, 3)
    fill(ctx, (0.95, 0.35, 0.55))
    text(ctx, "PUB QUIZ", mx + mw / 2, my + 17, 10, WHITE, SANS, True)
    screen(ctx, mx + 10, my + 26, mw - 20, 56, "on", lambda ctx, x, y, w, h: text(ctx, "PLAY!", x + w / 2, y + h / 2 + 5,
                                                                                 14, YELLOW, SANS, True))
    for k, col in enumerate((RED, YELLOW, GREEN, BLUE)):
        button(ctx, mx + 18 + k * 18, my + 96, 4, col)
    hatch(ctx, hx, hy, hw, hh / 1.22, "closed", STEEL_DARK)
    shadow(ctx, mx + mw / 2, my + mh, mw * 0.6, 6)
    # A stool and the hall door further along the wall.
    door(ctx, 560, 60, 70, 170, "closed", colour=(0.38, 0.20, 0.12), window=True, panels=1)
    vignette(ctx, c.w, c.h, 0.5)


def closer(c):
    ctx = c.ctx
    pool_table_side(ctx, 0, 0, c.w, c.h)
    for k, (bx, by) in enumerate(((0.38, 0.22), (0.46, 0.3), (0.54, 0.22), (0.62, 0.3))):
        circle(ctx, c.w * bx, c.h * by, 4)
        fill(ctx, BALL_COLOURS[(3, 1, 4, 2)[k]])


ART = {
    "images/background.png": background,
    "images/hatchLit.png": lambda c: hatch_open(c),
    "images/key.png": lambda c: small_key(c.ctx, c.cx, c.cy * 0.8, c.w * 0.9, angle=-20),
    "images/closer.png": closer,
}
