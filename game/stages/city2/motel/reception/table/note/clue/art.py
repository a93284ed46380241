from artkit.city2_things import *  # noqa: F401,F403

# The note unfolded: the order of the names.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"note": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h, "ann > ben > cat\n> dan > ann")})
