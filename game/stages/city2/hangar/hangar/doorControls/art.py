from artkit.city2_things import *  # noqa: F401,F403

# The three door-control boxes, one above the other, each with its five lamps and two sliders.

ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"box": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 6),
                                                         label_plate(ctx, x + 22, y + 14, 34, 14, f"box {t.index}"))})
