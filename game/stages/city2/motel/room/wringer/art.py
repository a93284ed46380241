from artkit.city2_things import *  # noqa: F401,F403

# The wringer: its rollers and crank; the handle on the wall beside it.


def rollers(ctx, x, y, w, h, thing):
    for i in range(2):
        rounded(ctx, x + 4, y + i * h * 0.5 + 2, w - 8, h * 0.45, h * 0.2)
        body(ctx, (0.85, 0.85, 0.82), x, y + i * h * 0.5, w, h * 0.45, 1)


ART = stage_art(__file__, surface("tiles"),
                draw={"wringer": lambda ctx, x, y, w, h, t: wringer(ctx, x, y, w, h),
                      "animation1": rollers, "animation2": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, h / 2),
                                                                                       body(ctx, (0.92, 0.86, 0.70), x, y, w, h, 1)),
                      "clue": lambda ctx, x, y, w, h, t: crank(ctx, x, y, w, h)})
