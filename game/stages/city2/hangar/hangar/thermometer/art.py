from artkit.city2_things import *  # noqa: F401,F403

# The thermometer on the hangar wall: the wool to tie on it, and tied.

ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"thermometer": lambda ctx, x, y, w, h, t: thermometer_thing(ctx, x, y, w, h),
                      "inspect": lambda ctx, x, y, w, h, t: None,
                      "string": lambda ctx, x, y, w, h, t: wool_string(ctx, x, y, w, h),
                      "stringAttached": lambda ctx, x, y, w, h, t: wool_string(ctx, x, y, w, h)})
