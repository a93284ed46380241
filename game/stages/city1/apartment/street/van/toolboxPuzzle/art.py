"""The toolbox's switch panel up close: four rows of three numbered rocker switches, the one each
row is set to pressed and lit; with the lid open the panel stays, the lid raised behind it."""

from artkit import *
from artkit.city_things import *


def rocker(ctx, x, y, w, h, number, lit, small=False):
    """A rocker switch in its bezel, (x, y) its top left; lit ones glow green and sit pressed."""
    rounded(ctx, x, y, w, h, 2)
    body(ctx, (0.12, 0.12, 0.14), x, y, w, h, 1)
    m = w * 0.14
    if lit:
        glow(ctx, x + w / 2, y + h / 2, max(w, h) * 0.8, GREEN, 0.55)
    rounded(ctx, x + m, y + m + (h * 0.08 if lit else 0), w - 2 * m, h - 2 * m - h * 0.08, 1.5)
    col = lighter(GREEN, 0.35) if lit else (0.55, 0.55, 0.58)
    fill(ctx, linear(x, y, x, y + h, [(0, lighter(col, 0.3)), (1, darker(col, 0.25))]), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    if number is not None and not small:
        text(ctx, str(number), x + w / 2, y + h * 0.7, h * 0.5, INK, SANS, True)


def background(c):
    ctx = c.ctx
    metal(ctx, 0, 0, c.w, c.h, (0.70, 0.16, 0.14))
    noise(ctx, 0, 0, c.w, c.h, 191, 400, BLACK, 0.1)
    vignette(ctx, c.w, c.h, 0.6)


def panel(c):
    ctx = c.ctx
    metal(ctx, 0, 0, c.w, c.h, STEEL_DARK, r=6, rivets=True)
    for row in range(4):
        plate(ctx, 8, 25 + row * 50, 26, 20, str(row + 1), PARCHMENT, size=12, screws=False)
    text(ctx, "1", 60, c.h - 2, 9, FADED, SANS, True)
    text(ctx, "2", 130, c.h - 2, 9, FADED, SANS, True)
    text(ctx, "3", 200, c.h - 2, 9, FADED, SANS, True)


def slot(n):
    def draw(c):
        rocker(c.ctx, 2, 2, c.w - 4, c.h - 4, n, False)
    return draw


def switch(n):
    def draw(c):
        rocker(c.ctx, 2, 2, c.w - 4, c.h - 4, n, True)
    return draw


def lid_open(c):
    ctx = c.ctx
    # The panel as before, the box's lid standing open behind it and the dark inside at the top.
    ctx.rectangle(10, 0, c.w - 20, 14)
    fill(ctx, (0.05, 0.04, 0.04))
    ctx.rectangle(30, 4, 90, 6)
    body(ctx, STEEL, 30, 4, 90, 6, 0.6)
    ctx.rectangle(130, 2, 50, 9)
    body(ctx, (0.9, 0.75, 0.2), 130, 2, 50, 9, 0.6)
    inner = c.w - 20
    metal(ctx, 10, 10, inner, c.h - 20, STEEL_DARK, r=6, rivets=True)
    for row in range(4):
        for col in range(3):
            rocker(ctx, 140 - 70 + col * 70 - 24 + 2, 120 - 75 + row * 50 - 19 + 2, 44, 34, col + 1, False)
        plate(ctx, 18, 120 - 75 + row * 50 - 10, 26, 20, str(row + 1), PARCHMENT, size=12, screws=False)


ART = {"images/background.png": background, "images/panel.png": panel, "images/open.png": lid_open}
for _n in (1, 2, 3):
    ART[f"images/slot{_n}.png"] = slot(_n)
    ART[f"images/switch{_n}.png"] = switch(_n)
