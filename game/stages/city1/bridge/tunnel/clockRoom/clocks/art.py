"""The clocks close-up: both clocks with their reset pinholes and hour and minute buttons, and
the rule across the top."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

ROOM = load_art(Path(__file__).parent.parent / "art.py")
LABELS = ["H\u2212", "H+", "M\u2212", "M+"]


def background(c):
    ctx = c.ctx
    metal(ctx, -10, -10, c.w + 20, c.h + 20, darker(STEEL_DARK, 0.2), r=0)
    pool_of_light(ctx, c.cx, c.cy, 320, 200, AMBER, 0.18)
    vignette(ctx, c.w, c.h, 0.6)


def face(i):
    def draw(c, stage):
        ctx = c.ctx
        metal(ctx, 2, 2, c.w - 4, c.h - 4, STEEL_DARK, r=8, rivets=True)
        x, y = stage.centre("clock", i, of=f"images/face{i}.png")
        digital_clock(ctx, x - 62, y - 26, 124, 48)
        text(ctx, f"CLOCK {i}", c.cx, c.h - 8, 10, PARCHMENT, SANS, True)
    return draw


def pinhole(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, c.w / 2 - 2)
    body(ctx, STEEL, 0, 0, c.w, c.h, 1)
    circle(ctx, c.cx, c.cy, 3)
    fill(ctx, NIGHT)
    text(ctx, "RESET", c.cx, c.h + 0, 6, PARCHMENT, SANS, True)


def plate(k, lit):
    def draw(c):
        ctx = c.ctx
        button(ctx, c.cx, c.cy, min(c.w, c.h) * 0.36, (0.85, 0.82, 0.72) if not lit else AMBER, lit=lit,
               pressed=lit, square=True, label=LABELS[k - 1])
    return draw


ART = {"images/background.png": background, "images/poster.png": ROOM.rule_poster,
       "images/face1.png": face(1), "images/face2.png": face(2),
       "images/hole1.png": pinhole, "images/hole2.png": pinhole,
       **{f"images/plate{i}-{k}.png": plate(k, False) for i in (1, 2) for k in range(1, 5)},
       **{f"images/button{i}-{k}.png": plate(k, True) for i in (1, 2) for k in range(1, 5)}}
