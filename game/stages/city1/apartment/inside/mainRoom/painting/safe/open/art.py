"""The open safe: its door swung aside, the empty steel inside with a video tape on the shelf."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c, stage):
    ctx = c.ctx
    wallpaper((0.46, 0.42, 0.36))(ctx, 0, 0, c.w, c.h)
    x, y, w, h = stage.box("safeInside")
    wall_safe(ctx, x - 30, y - 24, w + 60, h + 48, state="open")
    vignette(ctx, c.w, c.h, 0.5)


def inside(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, c.h, [(0, (0.05, 0.05, 0.06)), (1, (0.18, 0.18, 0.20))]))
    ctx.rectangle(0, c.h * 0.74, c.w, 6)
    body(ctx, STEEL_DARK, 0, c.h * 0.74, c.w, 6, 1)
    glow(ctx, c.w * 0.4, c.h * 0.3, c.w * 0.4, AMBER, 0.12)


def tape(c):
    video_tape(c.ctx, 2, 2, c.w - 4, c.h - 4, "HOME VIDEO")


ART = {"images/background.png": background, "images/safeInside.png": inside, "images/videoTape.png": tape}
