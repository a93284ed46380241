from artkit.city2_things import *  # noqa: F401,F403

# Inside the car: the seats, the dashboard under the windscreen, the card and the ball left on them.


def interior(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, 120)
    fill(ctx, linear(0, 0, 0, 120, [(0, (0.04, 0.05, 0.12)), (1, (0.16, 0.16, 0.28))]))
    skyline(ctx, 0, 120, w, 30)
    polygon(ctx, [(0, 110), (w, 110), (w, 170), (0, 170)])
    body(ctx, (0.16, 0.16, 0.18), 0, 110, w, 60, 1.4)
    dial(ctx, 560, 140, 18, 200, colour=STEEL_DARK, face=(0.12, 0.12, 0.14), pointer=RED)
    dial(ctx, 610, 140, 18, 120, colour=STEEL_DARK, face=(0.12, 0.12, 0.14), pointer=RED)
    for sx in (90, 410):
        rounded(ctx, sx, 180, 200, 190, 26)
        body(ctx, (0.32, 0.20, 0.16), sx, 180, 200, 190, 1.4)
        for k in range(3):
            ctx.rectangle(sx + 20 + k * 60, 190, 2, 170)
            fill(ctx, (0, 0, 0, 0.25))
    ctx.rectangle(300, 200, 100, 160)
    body(ctx, (0.12, 0.12, 0.14), 300, 200, 100, 160, 1.2)


ART = stage_art(__file__, surface("plastic", extra=interior, lit=False),
                draw={"card": lambda ctx, x, y, w, h, t: card(ctx, x, y, w, h, "", ("", ""), BLUE, photo=False),
                      "glowingBall": lambda ctx, x, y, w, h, t: sphere(ctx, x + w / 2, y + h / 2, w * 0.3,
                                                                        (0.55, 0.95, 0.85), True)})
