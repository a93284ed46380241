from artkit.city2_things import *  # noqa: F401,F403

# The reception's little table: the spinner box (open once solved), and a folded note.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"tableTop": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 8), body(ctx, WOOD, x, y, w, h, 1.4)),
                      "box": lambda ctx, x, y, w, h, t: (box(ctx, x, y + 10, w, h - 10, "closed", (0.30, 0.30, 0.40)),
                                                         keypad_grid(ctx, x + 20, y + h * 0.55, w - 40, h * 0.3, 1, 4)),
                      "open": lambda ctx, x, y, w, h, t: box(ctx, x, y + 30, w, h - 30, "open", (0.30, 0.30, 0.40)),
                      "note": lambda ctx, x, y, w, h, t: paper(ctx, x, y, w, h, None, fold=True, angle=8)})
