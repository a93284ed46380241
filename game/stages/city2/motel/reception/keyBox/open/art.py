from artkit.city2_things import *  # noqa: F401,F403

# The key box open: the room key on its hook.

ART = stage_art(__file__, surface("wood"),
                draw={"box": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 8),
                                                         rounded(ctx, x + 20, y + 20, w - 40, h - 40, 4),
                                                         fill(ctx, (0.06, 0.06, 0.07))),
                      "roomKey": lambda ctx, x, y, w, h, t: (key(ctx, x + 10, y + h / 2, w - 14, 0, BRASS),
                                                             label_plate(ctx, x + 12, y + h / 2 + 10, 16, 12, "6"))})
