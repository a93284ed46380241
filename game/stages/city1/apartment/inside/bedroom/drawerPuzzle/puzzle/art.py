"""The drawer's five number dials up close, each turned by a press from 1 to 5."""

from artkit import *
from artkit.city_things import *

_chest = load_art(__file__.replace("puzzle/art.py", "art.py"))


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, (0.42, 0.26, 0.16), plank=50, seed=341)
    rounded(ctx, 112, 90, 476, 180, 8)
    body(ctx, BRASS, 112, 90, 476, 180, 1.6)
    text(ctx, "Turn each dial", 350, 112, 12, INK, SERIF, True)
    vignette(ctx, c.w, c.h, 0.5)


ART = {"images/background.png": background}
for _n in "12345":
    ART[f"images/dial-{_n}.png"] = _chest.dial(_n)
