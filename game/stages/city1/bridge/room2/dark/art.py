"""The second room with the light off: the same room in the dark, the cracks in the wall glowing
with the light beyond, the monitor still scrolling and the switch's glow."""

import json
from pathlib import Path

from artkit import *
from artkit.render import StageInfo, load_art

LIT = load_art(Path(__file__).parent.parent / "art.py")


LIT_STAGE = StageInfo(Path(__file__).parent.parent, json.loads((Path(__file__).parent.parent / "stage.cfg").read_text()))


def background(c):
    LIT.background(c, LIT_STAGE, dark=True)


ART = {
    "images/background.png": background,
    "images/crack.png": LIT.glowing_cracks,
    "images/brokenWall.png": lambda c: LIT.broken_wall(c, dark=True),
    "images/corridorReverse.png": lambda c: LIT.corridor_way(c, dark=True),
    "images/key.png": lambda c: LIT.small_key(c, dark=True),
    "images/chain.png": lambda c: LIT.hanging_chain(c, dark=True),
    "images/ballAndChain.png": lambda c: LIT.ball_and_chain(c, dark=True),
    "images/switch.png": lambda c: LIT.light_switch(c, dark=True),
    **{f"screenAnimation/{n}.png": LIT.screen_frame(n) for n in range(1, 5)},
}
