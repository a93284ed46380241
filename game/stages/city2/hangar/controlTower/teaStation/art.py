from artkit.city2_things import *  # noqa: F401,F403

# The tea station: the kettle and a mug of tea.

ART = stage_art(__file__, surface("wood"),
                draw={"kettle": lambda ctx, x, y, w, h, t: kettle(ctx, x, y, w, h),
                      "tea": lambda ctx, x, y, w, h, t: mug(ctx, x, y, w, h),
                      "controlTower": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "back to the tower", (0.10, 0.10, 0.12), AMBER)})
