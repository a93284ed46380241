"""up: stone close-up."""

from artkit.world_things import world_art

ART = world_art(__file__, "stone")
