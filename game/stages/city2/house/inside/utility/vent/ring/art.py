from artkit.city2_things import *  # noqa: F401,F403

# The egg landed in the ring at the bottom of the shaft; the writing on its shell, close up, gives
# the gear train's order.


def shell(ctx, x, y, w, h, thing):
    ellipse(ctx, x + w / 2, y + h / 2, w * 0.48, h * 0.46)
    fill(ctx, radial(x + w * 0.4, y + h * 0.35, w * 0.6, [(0, WHITE), (1, (0.85, 0.80, 0.70))]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    text(ctx, "slots 1-5:", x + w / 2, y + h * 0.42, 22, INK, SERIF, True)
    text(ctx, "8  1  6  2  3", x + w / 2, y + h * 0.7, 30, INK, SERIF, True)


ART = stage_art(__file__, surface("metal", lit=False, extra=lambda ctx, w, h, stage: room(ctx, w, h, (0.25, 0.2, 0.75, 0.6),
                                                                                        STEEL_DARK, STEEL)),
                draw={"poolRing": lambda ctx, x, y, w, h, t: ring_ellipse(ctx, x, y, w, h),
                      "egg": lambda ctx, x, y, w, h, t: (ellipse(ctx, x + w / 2, y + h / 2, w * 0.4, h * 0.46),
                                                         body(ctx, PARCHMENT, x, y, w, h, 1)),
                      "bb": lambda ctx, x, y, w, h, t: sphere(ctx, x + w / 2, y + h / 2, w * 0.3, STEEL),
                      "eggClue": shell})
