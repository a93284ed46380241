"""The television behind the bar, close: the set on its bracket, switched off until the player
turns it on; the channel button's box beside it; snow and the four camera feeds, each named."""

from artkit import *
from artkit.bar_things import *


def television(c):
    tv_set(c.ctx, 0, 0, c.w, c.h, (10, 10, c.w - 20, c.h - 20), "off")


ART = cctv_art(__file__, tv=False)
ART["images/tv.png"] = television

# The palette scatters stray green dots along the set's edge on this wall; kept in full colour.
QUANTISE = {"images/background.png": False}
