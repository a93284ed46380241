"""The TV close-up: the set fills the view on its crate, its screen where the static and the
recorded dots play."""

from artkit import *


def background(c, stage):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE, seed=51)
    pool_of_light(ctx, c.cx, 40, 300, 160, AMBER, 0.22)
    sx, sy, sw, sh = stage.box("screen")
    shadow(ctx, c.cx, sy + sh + 4, sw * 0.6, 12, 0.6)
    crate(ctx, sx + 10, sy + sh - 4, sw - 20, c.h - (sy + sh) + 10, seed=52)
    vignette(ctx, c.w, c.h, 0.7)


def tv_frame(c, stage):
    ctx = c.ctx
    w, h = c.w, c.h
    ax, ay, aw, ah = stage.box("tvAnim", of="images/tvFrame.png")
    rounded(ctx, 2, 2, w - 4, h - 4, 22)
    body(ctx, (0.24, 0.19, 0.15), 2, 2, w - 4, h - 4, 2)
    with saved(ctx):
        rounded(ctx, 2, 2, w - 4, h - 4, 22)
        ctx.clip()
        planks(ctx, 2, 2, w - 4, h - 4, (0.30, 0.22, 0.15), 12, vertical=True, seed=53)
    rounded(ctx, ax - 8, ay - 8, aw + 16, ah + 16, 18)
    body(ctx, (0.10, 0.10, 0.11), ax - 8, ay - 8, aw + 16, ah + 16, 1.5)
    screen(ctx, ax, ay, aw, ah, "off", r=14)
    # Knobs and the speaker grille under the screen.
    for k, kx in enumerate([w * 0.78, w * 0.88]):
        dial(ctx, kx, h - 12, 6, angle=30 + 90 * k, marks=0, colour=STEEL_DARK, face=(0.2, 0.2, 0.2), pointer=PARCHMENT)
    for k in range(8):
        ctx.rectangle(w * 0.12 + k * 8, h - 16, 4, 8)
        fill(ctx, (0.12, 0.10, 0.09))


def tv_static(n):
    def draw(c):
        screen(c.ctx, 0, 0, c.w, c.h, "static" if n == 1 else "static2", r=14, seed=61)
    return draw


def dot(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w / 2, PHOSPHOR, 0.6)
    circle(ctx, c.cx, c.cy, c.w * 0.28)
    fill(ctx, lighter(PHOSPHOR, 0.5))


ART = {"images/background.png": background, "images/tvFrame.png": tv_frame, "tvAnim/1.png": tv_static(1),
       "tvAnim/2.png": tv_static(2), "images/dot.png": dot}
