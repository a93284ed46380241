"""The television behind the bar showing a camera feed: the set on the wall, the channel button
beside it, and the feeds it cycles through."""

from artkit import *
from artkit.bar_things import *

ART = cctv_art(__file__)
