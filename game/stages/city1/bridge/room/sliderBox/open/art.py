"""The slider box opened: felt-lined inside with the door key and the camera with its album."""

from artkit import *

from artkit.render import load_art
from pathlib import Path

ROOM = load_art(Path(__file__).parent.parent.parent / "art.py")


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE_DARK, seed=111)
    pool_of_light(ctx, c.cx, c.cy, 300, 200, AMBER, 0.22)
    vignette(ctx, c.w, c.h, 0.7)


def inside(c):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, (0.30, 0.34, 0.42), r=10, line=2)
    rounded(ctx, 16, 16, c.w - 32, c.h - 32, 6)
    fill(ctx, radial(c.cx, c.cy, c.w * 0.6, [(0, (0.45, 0.12, 0.14)), (1, (0.22, 0.05, 0.07))]), preserve=True)
    outline(ctx, 1.5)
    ctx.new_path()


def door_key(c):
    key(c.ctx, 10, c.cy, c.w - 14, 0, BRASS)


ART = {"images/background.png": background, "images/boxInside.png": inside, "images/key.png": door_key,
       "images/boxCamera.png": ROOM.camera_album}
