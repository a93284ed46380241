from artkit.city2_things import *  # noqa: F401,F403

# The door's lock close up, and the key in it once used.

ART = stage_art(__file__, surface("wood", colour=(0.25, 0.35, 0.45)),
                draw={"lockFace": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, BRASS, 12),
                                                              keyhole(ctx, x + w / 2 - 30, y + h / 2 - 40, 60, 80)),
                      "key": lambda ctx, x, y, w, h, t: key(ctx, x + w / 2, y + 14, h - 20, 90, STEEL)})
