from artkit.city2_things import *  # noqa: F401,F403

# The laptop on the desk, the cross plate lying beside it.


def desk(ctx, w, h, stage):
    laptop(ctx, 170, 90, 220, 160)


ART = stage_art(__file__, surface("wood", extra=desk),
                draw={"crossPlate": lambda ctx, x, y, w, h, t: cross_plate(ctx, x + 4, y + 4, w - 8, h - 8)})
