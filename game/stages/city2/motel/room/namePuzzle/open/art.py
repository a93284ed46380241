from artkit.city2_things import *  # noqa: F401,F403

# The name box open: a record piece and a bell piece inside.

ART = stage_art(__file__, surface("wood", colour=(0.30, 0.30, 0.40),
                                  extra=lambda ctx, w, h, stage: (rounded(ctx, 180, 60, 340, 220, 8),
                                                                  fill(ctx, (0.06, 0.06, 0.08)))),
                draw={"recordPiece2": lambda ctx, x, y, w, h, t: record(ctx, x + w * 0.1, y + h * 0.9, w * 0.8, piece=2),
                      "bellPiece3": lambda ctx, x, y, w, h, t: bell_piece(ctx, x, y, w, h)})
