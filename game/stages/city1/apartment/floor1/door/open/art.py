"""The door of flat 1A standing open on the flat's lit hallway."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

_closed = load_art(__file__.replace("open/art.py", "art.py"))


def door_open(c):
    flat_door(c.ctx, 0, 0, c.w, c.h, "open", beyond=flat_beyond)


ART = {"images/background.png": _closed.background, "images/door.png": door_open}
