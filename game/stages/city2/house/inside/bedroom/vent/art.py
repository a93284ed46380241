from artkit.city2_things import *  # noqa: F401,F403

# Inside the bedroom's vent: two balloons in the shaft, each holding an egg.


def shaft(ctx, w, h, stage):
    room(ctx, w, h, (0.3, 0.25, 0.7, 0.75), STEEL_DARK, STEEL_DARK)


def balloon_egg(ctx, x, y, w, h, thing):
    balloon(ctx, x + w / 2, y + h * 0.35, w * 0.4, RED if "front" in thing.id else BLUE)
    ctx.move_to(x + w / 2, y + h * 0.75)
    ctx.line_to(x + w / 2, y + h * 0.82)
    ctx.set_source_rgba(*PARCHMENT, 1)
    ctx.stroke()
    ellipse(ctx, x + w / 2, y + h * 0.9, w * 0.12, h * 0.09)
    body(ctx, PARCHMENT, x, y + h * 0.8, w, h * 0.2, 0.8)


ART = stage_art(__file__, surface("metal", extra=shaft, lit=False), draw={"frontBalloon": balloon_egg,
                                                                          "backBalloon": balloon_egg})
