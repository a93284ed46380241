"""The corridor looking back towards the starting room, its door open at the end; the frame on
the other wall now, and a metal ball on the floor."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

CORRIDOR = load_art(Path(__file__).parent.parent / "art.py")
START = load_art(Path(__file__).parent.parent.parent / "art.py")


def background(c):
    ctx = c.ctx
    CORRIDOR.walls(ctx, c.w, c.h, 131)
    # The starting room's door, open, at the far end.
    dw, dh = 80, 150
    door(ctx, c.cx - dw / 2, c.cy - dh / 2, dw, dh, "open", colour=(0.36, 0.30, 0.26), beyond=START.corridor_beyond,
         handle="left")
    vignette(ctx, c.w, c.h, 0.65)


def ball(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 2, c.h - 5, c.w * 0.42, 4, 0.6)
    circle(ctx, c.cx, c.cy - 1, c.w / 2 - 3)
    fill(ctx, radial(c.cx - 6, c.cy - 8, c.w * 0.6, [(0, (0.92, 0.93, 0.95)), (0.4, STEEL), (1, (0.15, 0.16, 0.18))]),
         preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    # The eye a chain can hook into.
    circle(ctx, c.cx, 4, 3)
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(*STEEL_DARK, 1)
    ctx.stroke()


ART = {"images/background.png": background, "images/screen.png": CORRIDOR.frame,
       "images/glassPlate.png": CORRIDOR.glass, "images/metalBall.png": ball}
