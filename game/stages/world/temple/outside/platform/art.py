"""platform: jungle scene."""

from artkit.world_things import world_art

ART = world_art(__file__, "jungle")
