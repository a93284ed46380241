"""The magazine rack up close: rows of magazines, and a lost keypad key with a 5 on it lying on
the bottom shelf."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    tiles(ctx, 0, 0, c.w, c.h, (0.70, 0.72, 0.66), size=40, seed=161)
    ctx.rectangle(0, 290, c.w, 70)
    fill(ctx, (0.40, 0.40, 0.36))
    vignette(ctx, c.w, c.h, 0.6)


MAGS = [("PUZZLES", RED), ("MOTOR", BLUE), ("GARDEN", GREEN), ("STARS", (0.85, 0.35, 0.6)), ("FISHING", (0.2, 0.5, 0.5)),
        ("TV WEEK", YELLOW), ("COOKING", (0.9, 0.5, 0.2)), ("CROSSWORD", PARCHMENT), ("RACING", RED)]


def rack(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    body(ctx, STEEL_DARK, 0, 0, c.w, c.h, 1.5)
    for row in range(3):
        y = 8 + row * 50
        for k in range(3):
            title, col = MAGS[(row * 3 + k) % len(MAGS)]
            x = 10 + k * 82
            if row == 2 and k == 2:
                continue  # the gap where the key lies
            rounded(ctx, x, y, 74, 44, 1)
            body(ctx, col, x, y, 74, 44, 0.8)
            text(ctx, title, x + 37, y + 12, 9, WHITE if col != PARCHMENT and col != YELLOW else INK, SANS, True,
                 max_width=66)
            ctx.rectangle(x + 8, y + 18, 30, 20)
            fill(ctx, (1, 1, 1, 0.35))
        ctx.rectangle(4, y + 42, c.w - 8, 5)
        body(ctx, STEEL, 4, y + 42, c.w - 8, 5, 0.8)


def key5(c):
    button(c.ctx, c.cx, c.cy, c.w * 0.36, colour=(0.82, 0.82, 0.80), square=True, label="5", bezel=False)


ART = {"images/background.png": background, "images/rack.png": rack, "images/keypadButton.png": key5}
