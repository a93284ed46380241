from artkit.city2_things import *  # noqa: F401,F403

# Down the shaft from the utility room's vent: the bottom of the duct, a pellet lying on it.

ART = stage_art(__file__, surface("metal", lit=False, extra=lambda ctx, w, h, stage: room(ctx, w, h, (0.25, 0.2, 0.75, 0.6),
                                                                                        STEEL_DARK, STEEL)),
                draw={"bb": lambda ctx, x, y, w, h, t: sphere(ctx, x + w / 2, y + h / 2, w * 0.3, STEEL)})
