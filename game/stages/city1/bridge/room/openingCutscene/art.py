"""The opening: the starting room as the player wakes in it, sharp and out of focus, with the bare
bulb swinging between bright and dim."""

import json
from pathlib import Path

from artkit import *
from artkit.render import StageInfo, load_art

HERE = Path(__file__).parent
ROOM = load_art(HERE.parent / "art.py")
ROOM_STAGE = StageInfo(HERE.parent, json.loads((HERE.parent / "stage.cfg").read_text()))

# What stands in the room before anything is done, in the order the room draws it.
SHOWN = [("door", "images/door.png"), ("valves", "images/valves.png"), ("pipe", "images/pipe.png"),
         ("pizza", "images/pizza.png"), ("tv", "images/tv.png"), ("tvAnim", "tvAnim/1.png"),
         ("pilotLicense", "images/pilotLicense.png"), ("sliderBox", "images/sliderBox.png"),
         ("note", "images/note.png"), ("steamAnim", "steamAnim/1.png")]


def room_still(c):
    ROOM.background(c, ROOM_STAGE)
    for prop, path in SHOWN:
        place(c, ROOM.ART[path], ROOM_STAGE.box(prop), ROOM_STAGE)
    # Dazed: the room darker than it will be.
    c.ctx.rectangle(0, 0, c.w, c.h)
    fill(c.ctx, (0, 0, 0.02, 0.25))


def bulb(level):
    def draw(c):
        ctx = c.ctx
        r = c.w / 10
        glow(ctx, c.cx, c.cy + r, c.w / 2, AMBER, 0.5 * level)
        lamp(ctx, c.cx, c.cy + r, r, "lit" if level > 0.6 else "dark", socket=True)
    return draw



ART = {
    "images/roomSharp.png": room_still,
    "images/roomBlurred.png": blurred(room_still, 6),
    "lampSharp/1.png": bulb(1.0),
    "lampSharp/2.png": bulb(0.45),
    "lampBlurred/1.png": blurred(bulb(1.0), 4),
    "lampBlurred/2.png": blurred(bulb(0.45), 4),
}
