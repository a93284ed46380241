from artkit.city2_things import *  # noqa: F401,F403

# The binary box: thirteen little screens, each showing a 0 or a 1, and the open box with a disc.

ART = stage_art(__file__, surface("metal"),
                draw={"open": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 6), fill(ctx, (0.04, 0.04, 0.05))),
                      "disc": lambda ctx, x, y, w, h, t: disc(ctx, x + w / 2, y + h / 2, w * 0.45)})
