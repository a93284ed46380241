from artkit.city2_things import *  # noqa: F401,F403

# The paper from the utility room wall, close up: the light panel's order.

ART = stage_art(__file__, surface("tiles"),
                draw={"paper": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h, "lights:\n2 1 3 3 1 2 2 1")})
