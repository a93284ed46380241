"""The ring of panels up close: six numbered glass lenses round a steel boss on the tiles; a panel
touched lights blue or goes dark again."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

_bathroom = load_art(__file__.replace("circlePuzzle/art.py", "art.py"))


def background(c, stage):
    ctx = c.ctx
    tiles(ctx, 0, 0, c.w, c.h, (0.82, 0.86, 0.86), 36, seed=251)
    x, y, w, h = stage.box("ring")
    shadow(ctx, x + w / 2 + 8, y + h / 2 + 10, w * 0.5, h * 0.5, 0.45)
    pool_of_light(ctx, c.w * 0.45, c.h * 0.35, 300, 170, (1, 1, 0.9), 0.15)
    vignette(ctx, c.w, c.h, 0.5)


def ring(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, c.w * 0.49)
    body(ctx, STEEL_DARK, 0, 0, c.w, c.h, 2)
    circle(ctx, c.cx, c.cy, c.w * 0.42)
    outline(ctx, 1.2, BLACK, 0.4)
    ctx.new_path()
    circle(ctx, c.cx, c.cy, c.w * 0.13)
    body(ctx, STEEL, c.cx - c.w * 0.13, c.cy - c.w * 0.13, c.w * 0.26, c.w * 0.26, 1.4)
    circle(ctx, c.cx, c.cy, c.w * 0.04)
    fill(ctx, STEEL_DARK)


def plate(n, lit):
    def draw(c):
        _bathroom.panel(c.ctx, c.cx, c.cy, c.w * 0.4, lit, n, glow_reach=c.w * 0.5)
    return draw


ART = {"images/background.png": background, "images/ring.png": ring}
for _i in range(1, 7):
    ART[f"images/slicePlate{_i}.png"] = plate(_i, False)
    ART[f"images/slice{_i}.png"] = plate(_i, True)
