from artkit.city2_things import *  # noqa: F401,F403

# The box open: glue and a UV torch inside.

ART = stage_art(__file__, surface("wood", colour=(0.30, 0.30, 0.40),
                                  extra=lambda ctx, w, h, stage: (rounded(ctx, 180, 80, 340, 200, 8),
                                                                  fill(ctx, (0.06, 0.06, 0.08)))),
                draw={"glue": lambda ctx, x, y, w, h, t: (rounded(ctx, x + 6, y + 8, w - 16, h - 16, 6),
                                                          body(ctx, WHITE, x, y, w, h, 1),
                                                          label_plate(ctx, x + w / 2 - 2, y + h / 2, w * 0.5, h * 0.35, "GLUE",
                                                                      RED, WHITE)),
                      "uvTorch": lambda ctx, x, y, w, h, t: torch(ctx, x, y, w, h),
                      "room": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "back to the room", (0.10, 0.10, 0.12))})
