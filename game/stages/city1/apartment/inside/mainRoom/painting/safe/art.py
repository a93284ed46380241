"""The wall safe's lock up close: a steel door with four stone-shaped sockets, each taking one of
the blue pieces, and a note of how many it wants engraved on its plate."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c, stage):
    ctx = c.ctx
    wallpaper((0.46, 0.42, 0.36))(ctx, 0, 0, c.w, c.h)
    x, y, w, h = stage.box("lock")
    wall_safe(ctx, x - 40, y - 30, w + 80, h + 60)
    vignette(ctx, c.w, c.h, 0.5)


def lock(c, stage):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 6)
    body(ctx, (0.40, 0.42, 0.45), 2, 2, c.w - 4, c.h - 4, 1.4)
    for n in range(1, 5):
        x, y, w, h = stage.box("piece", n, of="images/lock.png")
        circle(ctx, x + w / 2, y + h / 2, w * 0.56)
        fill(ctx, (0.30, 0.31, 0.33), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        socket(ctx, x + w / 2, y + h / 2, w * 0.42)
    plate(ctx, c.w / 2 - 50, c.h / 2 - 9, 100, 18, "4 STONES", size=10)


def piece(c):
    stone_piece(c.ctx, c.cx, c.cy, c.w * 0.42)


ART = {"images/background.png": background, "images/lock.png": lock, "images/piece.png": piece}
