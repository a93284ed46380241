"""The poster beside the bar's door: the jukebox nights, with the jukebox's eight columns of three
lights drawn lit (amber) and unlit (dark) as the night wants them."""

from artkit import *
from artkit.bar_things import jukebox_bulb
from artkit.city_things import *

import json
from pathlib import Path

# Column by column, top to bottom, as the jukebox's lights stand: read from the jukebox itself, so
# the poster always shows the lights its puzzle wants.
_SEQUENCE = json.loads((Path(__file__).resolve().parent.parent / "inside/jukebox/stage.cfg").read_text())["data"][
    "requiredSequence"]
LIT = ["".join("1" if on else "0" for on in _SEQUENCE[i:i + 3]) for i in range(0, len(_SEQUENCE), 3)]


def background(c):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, c.h, (0.36, 0.24, 0.22), brick=(50, 20), seed=411)
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.02, 0.02, 0.06, 0.35))
    vignette(ctx, c.w, c.h, 0.55)


def bulb(ctx, cx, cy, r, on):
    """One of the jukebox's lights: lit amber with its glow, or unlit nearly black."""
    if on:
        lamp(ctx, cx, cy, r, "lit", AMBER, kind="indicator")
        return
    jukebox_bulb(ctx, cx, cy, r, False)


def jukebox_poster(ctx, x, y, w, h, small=False):
    rounded(ctx, x, y, w, h, 2)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.20, 0.10, 0.30)), (1, (0.08, 0.04, 0.14))]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    if small:
        text(ctx, "JUKEBOX", x + w / 2, y + h * 0.16, h * 0.11, AMBER, SERIF, True, max_width=w * 0.9)
        text(ctx, "NIGHTS", x + w / 2, y + h * 0.28, h * 0.11, AMBER, SERIF, True, max_width=w * 0.9)
        gx, gy, gw, gh = x + w * 0.1, y + h * 0.38, w * 0.8, h * 0.45
    else:
        text(ctx, "JUKEBOX NIGHTS", x + w / 2, y + h * 0.15, h * 0.11, AMBER, SERIF, True, max_width=w * 0.9)
        text(ctx, "Light it up like this and the music plays", x + w / 2, y + h * 0.25, h * 0.055, PARCHMENT, SANS,
             False, max_width=w * 0.9)
        gx, gy, gw, gh = x + w * 0.08, y + h * 0.32, w * 0.84, h * 0.5
    rounded(ctx, gx, gy, gw, gh, 4)
    fill(ctx, (0.05, 0.03, 0.08), preserve=True)
    outline(ctx, 1, BRASS)
    ctx.new_path()
    cw, rh = gw / 8, gh / 3
    r = min(cw, rh) * 0.32
    for col, lights in enumerate(LIT):
        for row, on in enumerate(lights):
            cx, cy = gx + cw * (col + 0.5), gy + rh * (row + 0.5)
            bulb(ctx, cx, cy, r, on == "1")
    if not small:
        bulb(ctx, x + w * 0.3, y + h * 0.91, h * 0.025, True)
        text(ctx, "= on", x + w * 0.3 + h * 0.05, y + h * 0.925, h * 0.05, PARCHMENT, SANS, True, align="left")
        bulb(ctx, x + w * 0.6, y + h * 0.91, h * 0.025, False)
        text(ctx, "= off", x + w * 0.6 + h * 0.05, y + h * 0.925, h * 0.05, PARCHMENT, SANS, True, align="left")


def poster_art(c):
    jukebox_poster(c.ctx, 2, 2, c.w - 4, c.h - 4)


ART = {"images/background.png": background, "images/posterArt.png": poster_art}
