from artkit.city2_things import *  # noqa: F401,F403

# Inside the motel car: the parking ticket on the dashboard, coins in the tray.


def ticket(ctx, x, y, w, h, thing):
    polygon(ctx, [(x, y + h), (x + 20, y), (x + w - 20, y), (x + w, y + h)])
    body(ctx, (0.16, 0.16, 0.18), x, y, w, h, 1.4)
    paper(ctx, x + 60, y + 20, 180, 80, None, colour=(0.98, 0.95, 0.70), angle=-4)
    with saved(ctx):
        ctx.translate(x + 150, y + 60)
        ctx.rotate(math.radians(-4))
        text(ctx, "PARKING TICKET", 0, -18, 13, RED, SANS, True)
        text(ctx, "FRI 13 OCT", 0, 4, 18, INK, MONO, True)
        text(ctx, "10:15", 0, 26, 18, INK, MONO, True)


def coins(ctx, x, y, w, h, thing):
    for i, (dx, dy) in enumerate([(0.35, 0.6), (0.6, 0.55), (0.48, 0.4)]):
        ellipse(ctx, x + w * dx, y + h * dy, w * 0.22, h * 0.2)
        body(ctx, mix(BRASS, STEEL, 0.3 * i), x, y, w, h, 0.8)


ART = stage_art(__file__, surface("plastic", extra=lambda ctx, w, h, stage: (ctx.rectangle(0, 0, w, 90),
                                                                              fill(ctx, (0.05, 0.06, 0.14)))),
                draw={"dashboard": ticket, "coins": coins})
