from artkit.city2_things import *  # noqa: F401,F403

# The bedside table's drawer open, a cog in it.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK, extra=lambda ctx, w, h, stage: drawer_inside(ctx, 180, 60, 340, 240)),
                draw={"cog3": lambda ctx, x, y, w, h, t: cog(ctx, x + w / 2, y + h / 2, w * 0.46, BRASS, 9)})
