from artkit.city2_things import *  # noqa: F401,F403

# The thermometer close up.

ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"thermometerFace": lambda ctx, x, y, w, h, t: thermometer_thing(ctx, x, y, w, h),
                      "stringAttached": lambda ctx, x, y, w, h, t: wool_string(ctx, x, y, w, h)})
