from artkit.city2_things import *  # noqa: F401,F403

# Down at the gap under the door: the newspaper slid under it and the key pushed onto it.

ART = stage_art(__file__, surface("concrete"),
                draw={"gap": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y, w, h * 0.35),
                                                         body(ctx, (0.25, 0.35, 0.45), x, y, w, h * 0.35, 1.2),
                                                         ctx.rectangle(x, y + h * 0.35, w, h * 0.3),
                                                         fill(ctx, (0.02, 0.02, 0.03))),
                      "newspaper": lambda ctx, x, y, w, h, t: newspaper_thing(ctx, x, y, w, h),
                      "key": lambda ctx, x, y, w, h, t: key(ctx, x + 8, y + h / 2, w - 12, 0, STEEL)})
