"""The television and the recorder under it, seen close: the set's dark screen on the low
cabinet, the video recorder on the shelf below."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c, stage):
    ctx = c.ctx
    wallpaper((0.46, 0.42, 0.36))(ctx, 0, 0, c.w, c.h)
    sx, sy, sw, sh = stage.box("screen")
    vx, vy, vw, vh = stage.box("vhs")
    low_cabinet(ctx, vx - 60, sy + sh + 4, vw + 120, c.h - (sy + sh) + 10, doors=2)
    ctx.rectangle(vx - 10, vy - 10, vw + 20, vh + 20)
    fill(ctx, (0.05, 0.04, 0.03))
    vignette(ctx, c.w, c.h, 0.5)


def screen_img(c):
    tv(c.ctx, 2, 2, c.w - 4, c.h - 4, "off", legs=False)


def vhs(c):
    video_recorder(c.ctx, 2, 2, c.w - 4, c.h - 4)


ART = {"images/background.png": background, "images/screen.png": screen_img, "images/vhs.png": vhs}
