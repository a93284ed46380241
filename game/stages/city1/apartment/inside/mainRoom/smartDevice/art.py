"""The smart speaker up close on its side table: a fabric cylinder with a light ring on top that
blinks blue once a code is sent to it, and the code it shows lit above it."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *


def background(c, stage):
    ctx = c.ctx
    wallpaper((0.46, 0.42, 0.36))(ctx, 0, 0, c.w, c.h)
    x, y, w, h = stage.box("speaker")
    ctx.rectangle(0, y + h - 4, c.w, c.h - (y + h) + 4)
    body(ctx, (0.50, 0.32, 0.20), 0, y + h - 4, c.w, c.h, 1.2)
    planks(ctx, 0, y + h + 6, c.w, c.h, (0.50, 0.32, 0.20), 20, seed=431)
    shadow(ctx, x + w / 2 + 6, y + h, w * 0.6, 8, 0.6)
    cable(ctx, [(x + w * 0.8, y + h - 6), (x + w + 60, y + h + 20), (c.w, y + h + 30)], 2)
    vignette(ctx, c.w, c.h, 0.55)


def speaker(c):
    smart_speaker(c.ctx, c.cx, c.h - 1, c.w - 4, c.h - 3)


def flash(on):
    return lambda c: speaker_ring(c, on, spread=0.55, rx=0.38, ry=0.22, line=max(1.2, c.h * 0.14))


def pin(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w * 0.5, (0.3, 0.75, 1.0), 0.35)
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 6)
    fill(ctx, (0.04, 0.10, 0.16, 0.92), preserve=True)
    outline(ctx, 1.5, (0.3, 0.75, 1.0))
    ctx.new_path()
    text(ctx, "804736", c.cx, c.h * 0.76, c.h * 0.62, (0.6, 0.9, 1.0), MONO, True, max_width=c.w - 10)


ART = {"images/background.png": background, "images/speaker.png": speaker, "images/flash-on.png": flash(True),
       "images/flash-off.png": flash(False), "images/pin.png": pin}
