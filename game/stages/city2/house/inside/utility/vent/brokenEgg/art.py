from artkit.city2_things import *  # noqa: F401,F403

# The egg fallen down the shaft and broken, the pellet beside it.


def broken(ctx, x, y, w, h, thing):
    ellipse(ctx, x + w / 2, y + h * 0.7, w * 0.45, h * 0.28)
    fill(ctx, (0.95, 0.75, 0.20, 0.9))
    for dx in (-0.3, 0.25):
        polygon(ctx, [(x + w * (0.5 + dx) - 10, y + h * 0.6), (x + w * (0.5 + dx), y + h * 0.2),
                      (x + w * (0.5 + dx) + 12, y + h * 0.55)])
        body(ctx, PARCHMENT, x, y, w, h, 0.8)


ART = stage_art(__file__, surface("metal", lit=False, extra=lambda ctx, w, h, stage: room(ctx, w, h, (0.25, 0.2, 0.75, 0.6),
                                                                                        STEEL_DARK, STEEL)),
                draw={"brokenEgg": broken,
                      "bb": lambda ctx, x, y, w, h, t: sphere(ctx, x + w / 2, y + h / 2, w * 0.3, STEEL)})
