from artkit.city2_things import *  # noqa: F401,F403

# The name spinners: four dials, each pointing at the name it is set to, the names printed round
# the board.

ART = stage_art(__file__, surface("wood", colour=(0.30, 0.30, 0.40)),
                draw={"labels": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 10),
                                                            body(ctx, (0.30, 0.30, 0.40), x, y, w, h, 1.4)),
                      "spinner": lambda ctx, x, y, w, h, t: spinner(ctx, x + w / 2, y + h / 2, w * 0.45),
                      "name": lambda ctx, x, y, w, h, t: label_plate(ctx, x + w / 2, y + h / 2, w, h, str(t.clue))})
