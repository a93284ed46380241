"""The jukebox up close: its arched glass top, eight columns of three lights on the front (a lit
light glows amber over its dark bulb), the record behind the window, and the hatch in the
grille below that opens when the lights stand as the poster outside shows."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c):
    backdrop(c.ctx, c.w, c.h, "wall", BAR_WALL, seed=641)
    wallpaper(BAR_WALL)(c.ctx, 0, 0, c.w, c.h)
    c.ctx.rectangle(0, 0, c.w, c.h)
    fill(c.ctx, radial(c.w * 0.45, c.h * 0.4, c.w * 0.6, [(0, BLACK, 0.1), (1, BLACK, 0.6)]))
    # The jukebox's body runs on below the light panel, down to the floor.
    ctx = c.ctx
    rounded(ctx, 150, 200, 400, 170, 6)
    body(ctx, (0.40, 0.14, 0.10), 150, 200, 400, 170, 1.4)
    for k in range(6):
        ctx.rectangle(180, 290 + k * 10, 340, 4)
        fill(ctx, BRASS)


def jukebox(c, stage):
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 2, 2, w - 4, h - 4, 30)
    body(ctx, (0.45, 0.16, 0.12), 2, 2, w - 4, h - 4, 1.6)
    rounded(ctx, 12, 8, w - 24, 34, 16)
    fill(ctx, linear(0, 0, w, 0, [(0, (0.95, 0.45, 0.20)), (0.5, (0.98, 0.85, 0.35)), (1, (0.60, 0.25, 0.75))]))
    # The light panel: a dark glass field behind the 24 bulbs, a column number over each.
    x0, y0, _, _ = stage.box("jukebox")
    sx, sy, sw, sh = stage.box("socket", 1)
    ex, ey, ew, eh = stage.box("socket", 24)
    rounded(ctx, sx - x0 - 8, sy - y0 - 6, ex + ew - sx + 16, ey + eh - sy + 12, 6)
    fill(ctx, (0.06, 0.04, 0.06), preserve=True)
    outline(ctx, 1.4, BRASS)
    ctx.new_path()
    # A chrome trim under the lights.
    ctx.rectangle(20, h - 40, w - 40, 5)
    body(ctx, STEEL, 20, h - 40, w - 40, 5, 0.8)


def socket(c):
    jukebox_bulb(c.ctx, c.cx, c.cy, c.w * 0.34, False)


def light(c):
    jukebox_bulb(c.ctx, c.cx, c.cy, c.w * 0.34, True)


ART = {
    "images/background.png": background,
    "images/jukebox.png": jukebox,
    "images/socket.png": socket,
    "images/light.png": light,
    "images/hatchDoor.png": lambda c: hatch_closed(c, (0.30, 0.10, 0.08)),
    "images/hatch.png": lambda c: hatch_open(c, colour=(0.30, 0.10, 0.08)),
    "images/key.png": hatch_key,
}
