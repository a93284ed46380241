from artkit.city2_things import *  # noqa: F401,F403

# The folded note picked up from the table.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"note": lambda ctx, x, y, w, h, t: paper(ctx, x + 20, y + 20, w - 40, h - 40, None, fold=True)})
