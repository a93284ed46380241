from artkit.city2_things import *  # noqa: F401,F403

# The key return box open: a pencil lies in it.

ART = stage_art(__file__, surface("bricks", colour=(0.42, 0.28, 0.24)),
                draw={"box": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 8),
                                                         rounded(ctx, x + 20, y + 60, w - 40, h - 80, 4),
                                                         fill(ctx, (0.04, 0.04, 0.05))),
                      "pencil": lambda ctx, x, y, w, h, t: pencil(ctx, x, y, w, h)})
