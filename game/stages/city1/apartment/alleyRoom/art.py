"""The back room off the alley: a junk-filled store with an old television on a crate, its screen
full of snow; a bare bulb on the left wall stutters, and the screen's glow flickers with it."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BACK = (0.10, 0.12, 0.90, 0.72)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = room(ctx, c.w, c.h, BACK, (0.40, 0.36, 0.32), (0.26, 0.24, 0.22), seed=201,
                          wall_fn=lambda ctx, x, y, w, h: bricks(ctx, x, y, w, h, (0.42, 0.26, 0.22), (30, 12), seed=202))
    skirting(ctx, x0, y1 - 5, x1 - x0, 5, (0.18, 0.16, 0.14))
    # The bulb's fitting on the wall; its light is the flickering prop over it.
    lx, ly = stage.centre("light", 1)
    rounded(ctx, lx - 5, ly - 24, 10, 8, 2)
    body(ctx, (0.25, 0.25, 0.26), lx - 5, ly - 24, 10, 8, 0.8)
    lamp(ctx, lx, ly - 8, 6, "dark", kind="bulb", socket=False)
    # The television stands on a crate against the back wall.
    tx, ty, tw, th = stage.box("tv")
    crate(ctx, tx + 10, ty + th, tw - 20, y1 - ty - th + 20, seed=203)
    shadow(ctx, tx + tw / 2, y1 + 18, tw * 0.55, 8, 0.5)
    cable(ctx, [(tx + tw - 10, ty + th - 10), (tx + tw + 20, y1 + 10), (x1 - 20, y1 - 14)], sag=8)
    # Junk: boxes, a rolled carpet, a broken chair.
    box(ctx, x1 - 110, y1 - 60, 80, 56, seed=204)
    box(ctx, x1 - 96, y1 - 104, 56, 44, seed=205)
    crate(ctx, x0 + 18, y1 - 70, 64, 66, seed=206)
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0, 0, 0, 0.35))
    vignette(ctx, c.w, c.h, 0.65)


def old_tv(ctx, x, y, w, h, stage=None, screen_box=None):
    """A boxy television whose screen fills the box given, with a knob strip below it."""
    rounded(ctx, x, y, w, h, 8)
    body(ctx, (0.30, 0.22, 0.16), x, y, w, h, 1.6)
    sx, sy, sw, sh = screen_box
    rounded(ctx, sx - 3, sy - 3, sw + 6, sh + 6, 10)
    fill(ctx, (0.06, 0.06, 0.06))
    screen(ctx, sx, sy, sw, sh, "off", r=10)


def tv_image(c, stage):
    sb = stage.box("static", of="images/tv.png")
    old_tv(c.ctx, 0, 0, c.w, c.h, screen_box=sb)
    ctx = c.ctx
    for k in range(3):
        circle(ctx, c.w - 14 - k * 12, c.h - 5, 2.5)
        body(ctx, STEEL, c.w - 17 - k * 12, c.h - 8, 5, 5, 0.6)
    ctx.move_to(c.w * 0.35, 0)
    ctx.line_to(c.w * 0.25, -20)


def snow(n):
    return lambda c: screen(c.ctx, 0, 0, c.w, c.h, "static" if n == 1 else "static2", r=10, seed=207)


def clue_background(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 10)
    fill(ctx, (0.02, 0.05, 0.04))


def dot(c):
    glow(c.ctx, c.cx, c.cy, c.w * 0.6, PHOSPHOR, 0.7)
    circle(c.ctx, c.cx, c.cy, c.w * 0.3)
    fill(c.ctx, lighter(PHOSPHOR, 0.3))


def light(c):
    """The bare bulb lit: its warm splash over the brick."""
    ctx = c.ctx
    glow(ctx, c.cx, c.cy - 8, c.h * 0.5, AMBER, 0.6)
    lamp(ctx, c.cx, c.cy - 8, 6, "lit", kind="bulb", socket=False)


def tv_glow(c):
    glow(c.ctx, c.cx, c.cy, c.h * 0.5, (0.70, 0.78, 0.95), 0.35)


ART = {
    "images/background.png": background,
    "images/tv.png": tv_image,
    "static/1.png": snow(1),
    "static/2.png": snow(2),
    "images/clueBackground.png": clue_background,
    "images/dot.png": dot,
    "images/light.png": light,
    "images/glow.png": tv_glow,
}
