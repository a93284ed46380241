from artkit.city2_things import *  # noqa: F401,F403

# The lock panel's board: twelve numbered cells in two rows; the slider walks from cell to cell,
# the cells it may go to light up.


def cells(ctx, x, y, w, h, thing):
    panel(ctx, x, y, w, h, STEEL_DARK, 8)
    n = 1
    for row in range(2):
        for col in range(6):
            cx, cy = x + 40 + col * 80, y + 40 + row * 80
            rounded(ctx, cx - 28, cy - 28, 56, 56, 6)
            fill(ctx, (0.10, 0.10, 0.12), preserve=True)
            outline(ctx, 1)
            ctx.new_path()
            text(ctx, str(n), cx - 18, cy - 14, 11, PARCHMENT, SANS, True)
            n += 1


ART = stage_art(__file__, surface("metal"), hotspots=False,
                draw={"cells": cells,
                      "choice": lambda ctx, x, y, w, h, t: lamp(ctx, x + w / 2, y + h / 2, w * 0.3, "lit", GREEN,
                                                                "indicator"),
                      "selection": lambda ctx, x, y, w, h, t: ring_thing(ctx, x + w / 2, y + h / 2, w * 0.46, AMBER,
                                                                          0.12),
                      "slider": lambda ctx, x, y, w, h, t: sphere(ctx, x + w / 2, y + h / 2, w * 0.42, RED),
                      "board": lambda ctx, x, y, w, h, t: None})
