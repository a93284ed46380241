"""The cellar's back room: a section of its far wall slides along rails, left or right; each
animation shows it moving to its side and ends with it standing there."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    cellar_room(ctx, c.w, c.h, back=(0.08, 0.1, 0.92, 0.80), seed=811)
    hanging_bulb(ctx, 350, 0, 16, 5)
    x, y, w, h = stage.box("leftAnim")
    ctx.rectangle(x - 6, y - 6, w + 12, h + 12)
    body(ctx, STEEL_DARK, x - 6, y - 6, w + 12, h + 12, 1.2)
    vignette(ctx, c.w, c.h, 0.6)


def frame(t):
    return lambda c: sliding_wall(c.ctx, 0, 0, c.w, c.h, t)


ART = {"images/background.png": background}
for k in range(1, 7):
    ART[f"leftAnim/{k}.png"] = frame(1 - (k - 1) / 5)
    ART[f"rightAnim/{k}.png"] = frame((k - 1) / 5)
