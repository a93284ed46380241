"""The corner shop inside: shelves of tins, the fridge, the magazine rack by the door, the
counter with a paper cup on it, and a strip light over the till that flickers."""

from artkit import *
from artkit.city_things import *


def background(c, stage):
    ctx = c.ctx
    back = room(ctx, c.w, c.h, back=(0.1, 0.12, 0.9, 0.74), wall=(0.62, 0.64, 0.56), floor=(0.40, 0.40, 0.36),
                wall_fn=tiled((0.70, 0.72, 0.66), 18), seed=151)
    x0, y0, x1, y1 = back
    # Shelves of goods along the back wall.
    for sy in (90, 135, 180):
        ctx.rectangle(x0 + 150, sy, 300, 5)
        body(ctx, WOOD_DARK, x0 + 150, sy, 300, 5, 0.8)
        r = rng(int(sy))
        for k in range(int(x0 + 154), int(x0 + 446), 11):
            col = r.choice([RED, BLUE, YELLOW, GREEN, (0.9, 0.5, 0.2), PARCHMENT])
            hgt = r.uniform(16, 26)
            ctx.rectangle(k, sy - hgt, 9, hgt)
            body(ctx, col, k, sy - hgt, 9, hgt, 0.6)
    # A drinks fridge on the right.
    ctx.rectangle(x1 - 120, 70, 90, y1 - 70)
    body(ctx, (0.85, 0.86, 0.88), x1 - 120, 70, 90, y1 - 70, 1.2)
    ctx.rectangle(x1 - 112, 80, 74, y1 - 92)
    fill(ctx, linear(0, 80, 0, y1, [(0, (0.75, 0.9, 1.0)), (1, (0.5, 0.7, 0.85))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    for sy in range(100, int(y1) - 10, 30):
        for k in range(int(x1 - 108), int(x1 - 42), 12):
            rounded(ctx, k, sy, 8, 20, 2)
            body(ctx, RED if (k // 12) % 2 else GREEN, k, sy, 8, 20, 0.5)
    # The till counter's top edge behind the counter prop, and the strip light's fitting.
    lx, ly = stage.centre("rightLight")
    ctx.rectangle(lx - 30, ly - 4, 60, 8)
    body(ctx, (0.85, 0.85, 0.82), lx - 30, ly - 4, 60, 8, 1)
    # The door to the street on the left.
    door(ctx, 40, 110, 60, y1 - 110 + 30, "closed", colour=(0.3, 0.3, 0.32), window=True, panels=1)
    mx, my, mw, mh = stage.box("magazines")
    shadow(ctx, mx + mw / 2, my + mh, mw * 0.6, 6)
    kx, ky, kw, kh = stage.box("counter")
    shadow(ctx, kx + kw / 2, ky + kh, kw * 0.6, 6)
    vignette(ctx, c.w, c.h, 0.5)


def magazine_rack(c):
    ctx = c.ctx
    ctx.rectangle(4, 0, c.w - 8, c.h)
    body(ctx, STEEL_DARK, 4, 0, c.w - 8, c.h, 1.2)
    r = rng(152)
    for row in range(4):
        y = 4 + row * (c.h - 8) / 4
        ctx.rectangle(6, y + 20, c.w - 12, 3)
        fill(ctx, STEEL)
        for k in range(3):
            col = r.choice([RED, BLUE, YELLOW, (0.9, 0.4, 0.6), GREEN])
            x = 8 + k * (c.w - 16) / 3
            ctx.rectangle(x, y, (c.w - 16) / 3 - 3, 21)
            body(ctx, col, x, y, 22, 21, 0.6)
            ctx.rectangle(x + 3, y + 3, 16, 3)
            fill(ctx, WHITE)


def counter(c):
    ctx = c.ctx
    ctx.rectangle(0, 6, c.w, c.h - 6)
    body(ctx, (0.55, 0.22, 0.18), 0, 6, c.w, c.h - 6, 1.2)
    ctx.rectangle(-1, 0, c.w + 2, 8)
    body(ctx, (0.85, 0.82, 0.74), 0, 0, c.w, 8, 1)
    # The till at the far end.
    rounded(ctx, c.w - 46, -2, 40, 14, 2)
    body(ctx, (0.2, 0.2, 0.22), c.w - 46, -2, 40, 14, 1)


def cup(c):
    ctx = c.ctx
    polygon(ctx, [(c.w * 0.22, c.h * 0.2), (c.w * 0.78, c.h * 0.2), (c.w * 0.68, c.h * 0.95), (c.w * 0.32, c.h * 0.95)])
    body(ctx, (0.95, 0.93, 0.88), 0, 0, c.w, c.h, 1)
    ctx.rectangle(c.w * 0.26, c.h * 0.45, c.w * 0.48, c.h * 0.18)
    fill(ctx, RED)
    ellipse(ctx, c.cx, c.h * 0.2, c.w * 0.28, c.h * 0.06)
    fill(ctx, (0.7, 0.68, 0.64), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()


def strip_light(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w * 0.8, (1, 1, 0.9), 0.6)
    rounded(ctx, 1, c.cy - 3, c.w - 2, 6, 3)
    fill(ctx, (1, 1, 0.95))


ART = {
    "images/background.png": background,
    "images/magazines.png": magazine_rack,
    "images/counter.png": counter,
    "images/cup.png": cup,
    "images/rightLight.png": strip_light,
}
