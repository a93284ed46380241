"""The left-hand bin up close, under its caged lamp (dark until the wire box is right), and the
grey power box on the wall beside it."""

from artkit import *
from artkit.city_things import *


def background(c, stage):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, 290, (0.34, 0.20, 0.18), brick=(40, 16), seed=231)
    ctx.rectangle(0, 290, c.w, 70)
    fill(ctx, (0.14, 0.14, 0.16))
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.02, 0.02, 0.06, 0.45))
    lx, ly, lw, lh = stage.box("light")
    ctx.rectangle(lx + lw / 2 - 2, 0, 4, ly)
    fill(ctx, STEEL_DARK)
    px, py, pw, ph = stage.box("powerBox")
    pipe(ctx, [(px + pw / 2, py), (px + pw / 2, 60), (lx + lw / 2, 60)], 5, STEEL_DARK, joints=False)
    bx, by, bw, bh = stage.box("bin")
    shadow(ctx, bx + bw / 2, by + bh - 2, bw * 0.6, 8)
    vignette(ctx, c.w, c.h, 0.6)


def bin_(c):
    bin_wheelie(c.ctx, 4, 14, c.w - 8, c.h - 16)


def lamp_dark(c):
    lamp(c.ctx, c.cx, c.cy + 4, 10, "dark", kind="cage")


def lamp_lit(c):
    ctx = c.ctx
    lamp(ctx, c.cx, c.cy + 4, 10, "lit", kind="cage")


def power_box(c):
    ctx = c.ctx
    cabinet(ctx, 2, 2, c.w - 4, c.h - 4, "closed", (0.55, 0.56, 0.52))
    polygon(ctx, [(c.cx, 14), (c.cx + 9, 30), (c.cx - 9, 30)])
    fill(ctx, YELLOW, preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    text(ctx, "!", c.cx, 29, 11, INK, SANS, True)


ART = {"images/background.png": background, "images/bin.png": bin_, "images/light.png": lamp_dark,
       "images/lightOn.png": lamp_lit, "images/powerBox.png": power_box}
