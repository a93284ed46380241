from artkit.city2_things import *  # noqa: F401,F403

# The key return box: its flap, which opens.

ART = stage_art(__file__, surface("bricks", colour=(0.42, 0.28, 0.24)),
                draw={"box": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 8),
                                                         label_plate(ctx, x + w / 2, y + 30, w * 0.7, 24, "KEY RETURN")),
                      "open": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 4), body(ctx, STEEL, x, y, w, h, 1.2),
                                                          groove(ctx, x + 20, y + h * 0.4, w - 40, 10))})
