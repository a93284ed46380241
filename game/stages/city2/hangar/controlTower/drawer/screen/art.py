from artkit.city2_things import *  # noqa: F401,F403

# The drawer's letter lock: four little screens, each showing its letter.

ART = stage_art(__file__, surface("metal"))
