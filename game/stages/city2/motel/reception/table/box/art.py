from artkit.city2_things import *  # noqa: F401,F403

# The spinner box's lid: four spinners, each with an arrow to turn to its angle.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"lid": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 10),
                                                         body(ctx, (0.30, 0.30, 0.40), x, y, w, h, 1.4)),
                      "spinner": lambda ctx, x, y, w, h, t: spinner(ctx, x + w / 2, y + h / 2, w * 0.45)})
