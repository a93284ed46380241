from artkit.city2_things import *  # noqa: F401,F403

# The mug close up: the letters printed on it.

ART = stage_art(__file__, surface("wood"),
                draw={"mug": lambda ctx, x, y, w, h, t: mug(ctx, x, y, w, h, words="C A F E")})
