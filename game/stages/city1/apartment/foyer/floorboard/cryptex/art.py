"""The cryptex up close: a brass tube of four numbered rings between its end caps; each ring shows
its number in the window along the middle."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

N = 6


def background(c, stage):
    ctx = c.ctx
    backdrop(ctx, c.w, c.h, "wood", (0.50, 0.34, 0.20), seed=121)
    x0, _, _, _ = stage.box("slider", 1)
    x1, y, w, h = stage.box("slider", 4)
    shadow(ctx, (x0 + x1 + w) / 2, y + h + 8, (x1 + w - x0) * 0.6, 10, 0.5)
    # The tube runs behind the rings, the end caps beyond them.
    ctx.rectangle(x0 - 10, y + h * 0.2, x1 + w - x0 + 20, h * 0.6)
    body(ctx, darker(BRASS, 0.2), x0 - 10, y + h * 0.2, x1 + w - x0 + 20, h * 0.6, 1)
    for cx, side in ((x0 - 60, -1), (x1 + w + 10, 1)):
        rounded(ctx, cx, y + 8, 50, h - 16, 14)
        body(ctx, darker(BRASS, 0.1), cx, y + 8, 50, h - 16, 1.4)
        for k in range(3):
            ctx.rectangle(cx + 8 + k * 13, y + 14, 3, h - 28)
            fill(ctx, (0, 0, 0, 0.18))
    # The sight window the numbers are read through.
    ctx.rectangle(x0 - 14, y + h / 2 - 22, x1 + w - x0 + 28, 44)
    outline(ctx, 2.4, RED, 0.7)
    ctx.new_path()
    vignette(ctx, c.w, c.h, 0.5)


def ring(n):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 2, 0, c.w - 4, c.h, 6)
        fill(ctx, linear(0, 0, 0, c.h, [(0, darker(BRASS, 0.55)), (0.5, lighter(BRASS, 0.15)), (1, darker(BRASS, 0.55))]),
             preserve=True)
        outline(ctx, 1.2)
        ctx.new_path()
        for yy in (6, c.h - 8):
            ctx.rectangle(4, yy, c.w - 8, 2)
            fill(ctx, (0, 0, 0, 0.25))
        # The number in the window, and its neighbours rolling away above and below.
        prev, nxt = (n - 2) % N + 1, n % N + 1
        text(ctx, str(prev), c.w / 2, c.h * 0.2, c.h * 0.14, darker(BRASS, 0.6), SERIF, True, alpha=0.6)
        text(ctx, str(n), c.w / 2, c.h * 0.5 + c.h * 0.13, c.h * 0.36, INK, SERIF, True)
        text(ctx, str(nxt), c.w / 2, c.h * 0.9, c.h * 0.14, darker(BRASS, 0.6), SERIF, True, alpha=0.6)
    return draw


ART = {"images/background.png": background}
for _n in range(1, N + 1):
    ART[f"images/slider-{_n}.png"] = ring(_n)
