from artkit.city2_things import *  # noqa: F401,F403

# The bathroom: the mirror over the basin, dough and a record piece by it, the way back.

ART = stage_art(__file__, indoors(wall=(0.70, 0.74, 0.74), floor=(0.55, 0.55, 0.52), walls="tiles", floors="tiles",
                                  extra=lambda ctx, w, h, back, stage: (rounded(ctx, 300, 210, 100, 40, 10),
                                                                        body(ctx, WHITE, 300, 210, 100, 40, 1.2))),
                draw={"mirror": lambda ctx, x, y, w, h, t: mirror_thing(ctx, x, y, w, h),
                      "dough": lambda ctx, x, y, w, h, t: (ellipse(ctx, x + w / 2, y + h / 2, w * 0.45, h * 0.4),
                                                           body(ctx, (0.92, 0.86, 0.70), x, y, w, h, 1)),
                      "recordPiece1": lambda ctx, x, y, w, h, t: record(ctx, x + w, y + h, w * 0.95, piece=1),
                      "room": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "back to the room", (0.10, 0.10, 0.12))})
