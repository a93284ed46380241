"""The bathroom cabinet open: glass shelves of bottles, a toothbrush mug, and a note tucked in by
the mirror's edge saying which of the ring's panels to light."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *


def background(c, stage):
    ctx = c.ctx
    tiles(ctx, 0, 0, c.w, c.h, (0.82, 0.86, 0.86), 30, seed=241)
    x, y, w, h = 170, 20, 360, 320
    rounded(ctx, x - 10, y - 10, w + 20, h + 20, 3)
    body(ctx, WHITE, x - 10, y - 10, w + 20, h + 20, 1.4)
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.86, 0.88, 0.88)), (1, (0.66, 0.70, 0.72))]))
    for sy in (y + 100, y + 220):
        ctx.rectangle(x, sy, w, 5)
        body(ctx, (0.75, 0.88, 0.90), x, sy, w, 5, 0.8)
    r = rng(242)
    for k in range(7):
        bx = x + 20 + k * 48
        bh = r.uniform(34, 70)
        col = [(0.85, 0.30, 0.30), (0.30, 0.55, 0.85), (0.95, 0.85, 0.40), (0.40, 0.75, 0.45), WHITE][k % 5]
        rounded(ctx, bx, y + 100 - bh, 26, bh, 5)
        body(ctx, col, bx, y + 100 - bh, 26, bh, 1)
    mug(ctx, x + 40, y + 160, 44, 60, (0.55, 0.75, 0.90))
    for k in range(4):
        rounded(ctx, x + 200 + k * 34, y + 220 - 50, 26, 50, 4)
        body(ctx, [(0.95, 0.95, 0.92), (0.75, 0.55, 0.85), (0.95, 0.7, 0.5), (0.5, 0.8, 0.8)][k], x + 200 + k * 34,
             y + 170, 26, 50, 1)
    nx, ny, nw, nh = stage.box("note")
    shadow(ctx, nx + nw / 2 + 4, ny + nh / 2 + 5, nw * 0.52, nh * 0.52, 0.4)
    vignette(ctx, c.w, c.h, 0.5)


def note(c):
    ctx = c.ctx
    paper(ctx, 2, 2, c.w - 4, c.h - 4, None, colour=(0.98, 0.96, 0.86), lined=True, shadow_alpha=0.0, angle=0)
    text(ctx, "lit: 1 3 5", c.w / 2, c.h * 0.42, 24, (0.10, 0.18, 0.55), SANS, True, max_width=c.w - 16)
    text(ctx, "dark: 2 4 6", c.w / 2, c.h * 0.82, 24, (0.10, 0.18, 0.55), SANS, True, max_width=c.w - 16)


from artkit.city2_things import mug  # noqa: E402

ART = {"images/background.png": background, "images/note.png": note}
