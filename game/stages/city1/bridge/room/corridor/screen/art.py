"""The frame close-up: an old photo of the bridge behind an empty frame, waiting for its glass."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

CORRIDOR = load_art(Path(__file__).parent.parent / "art.py")


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE, seed=141)
    pool_of_light(ctx, c.cx, 30, 320, 180, AMBER, 0.25)
    shadow(ctx, c.cx + 6, c.cy + 8, 170, 115, 0.5)
    vignette(ctx, c.w, c.h, 0.7)


ART = {"images/background.png": background, "images/screenFrame.png": CORRIDOR.frame, "images/glass.png": CORRIDOR.glass}
