"""The television behind the bar showing a camera feed: the set on the wall, the channel button
beside it, and the feeds it cycles through."""

from artkit import *
from artkit.bar_things import *

ART = cctv_art(__file__)

# The palette scatters stray green dots along the set's edge on this wall; kept in full colour.
QUANTISE = {"images/background.png": False}
