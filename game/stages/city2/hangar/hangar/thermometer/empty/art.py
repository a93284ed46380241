from artkit.city2_things import *  # noqa: F401,F403

# The empty hook where the thermometer hung.

ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"emptyHook": lambda ctx, x, y, w, h, t: hook(ctx, x, y, w, h)})
