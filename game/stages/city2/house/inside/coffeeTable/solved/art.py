from artkit.city2_things import *  # noqa: F401,F403

# The sorted tray, the ring it gave up lying in the middle.


def tray(ctx, x, y, w, h, thing):
    rounded(ctx, x + 30, y + 10, w - 60, h - 20, 20)
    body(ctx, WOOD, x, y, w, h, 1.4)
    for (dx, dy), col in zip([(0, -80), (-90, 0), (90, 0), (0, 80)], [BLUE, RED, YELLOW, GREEN]):
        sphere(ctx, x + w / 2 + dx, y + h / 2 + dy, 11, col)


ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"tray": tray, "ring": lambda ctx, x, y, w, h, t: ring_thing(ctx, x + w / 2, y + h / 2, w * 0.4,
                                                                                   BRASS, 0.3)})
