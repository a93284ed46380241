from artkit.city2_things import *  # noqa: F401,F403

# Up the flagpole: the windsock blowing, the open door below.

ART = stage_art(__file__, outdoors(horizon=0.9),
                draw={"doorOpen": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "open"),
                      "flagpole": lambda ctx, x, y, w, h, t: (ctx.rectangle(x + w / 2 - 3, y, 6, h),
                                                              body(ctx, STEEL, x, y, w, h, 1)),
                      "windsock": lambda ctx, x, y, w, h, t: windsock(ctx, x, y, w, h)})
