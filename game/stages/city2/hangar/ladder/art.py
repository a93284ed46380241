from artkit.city2_things import *  # noqa: F401,F403

# Up the ladder: the window into the hangar, the wool and the thermometer on the sill.

ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"window": lambda ctx, x, y, w, h, t: window(ctx, x, y, w, h, "lit"),
                      "wool": lambda ctx, x, y, w, h, t: wool(ctx, x + w / 2, y + h / 2, w * 0.4),
                      "thermometer": lambda ctx, x, y, w, h, t: thermometer_thing(ctx, x, y, w, h)})
