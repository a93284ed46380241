from artkit.city2_things import *  # noqa: F401,F403

# The motel at night: the low block with the reception and room 6, the neon sign on its roof, the
# gauge wall, the newspaper machine and the car in the lot.


def block(ctx, w, h, hy, stage):
    ctx.rectangle(150, 70, 440, hy - 70)
    with saved(ctx):
        ctx.clip()
        bricks(ctx, 150, 70, 440, hy - 70, (0.42, 0.28, 0.24))
    ctx.rectangle(150, 70, 440, hy - 70)
    outline(ctx, 1.4)
    ctx.new_path()
    ctx.rectangle(140, 62, 460, 12)
    body(ctx, (0.25, 0.20, 0.20), 140, 62, 460, 12, 1.2)
    for wx in (340, 470):
        window(ctx, wx, 150, 40, 34, "lit" if wx == 340 else "dark")
    ctx.rectangle(120, hy, 500, 10)
    body(ctx, CONCRETE, 120, hy, 500, 10, 1)
    for px in (160, 560):
        lamp(ctx, px, 95, 5, "lit", AMBER, "cage")
        pool_of_light(ctx, px, 150, 60, 70, AMBER, 0.25)
    # Parking lines.
    for lx in (60, 160, 260):
        ctx.move_to(lx, h)
        ctx.line_to(lx + 30, hy + 40)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(2)
        ctx.stroke()


LETTERS = "motel"


def sign_lights(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 4)
    body(ctx, (0.12, 0.10, 0.14), x, y, w, h, 1.2)
    for i, ch in enumerate(LETTERS.upper()):
        text(ctx, ch, x + w * (0.14 + i * 0.18), y + h * 0.78, h * 0.66, (0.35, 0.18, 0.25), SANS, True)


def letter(ctx, x, y, w, h, thing):
    i = LETTERS.index(thing.id)
    cx = x + w * (0.14 + i * 0.18)
    glow(ctx, cx, y + h / 2, h * 0.6, NEON, 0.45)
    text(ctx, thing.id.upper(), cx, y + h * 0.78, h * 0.66, lighter(NEON, 0.5), SANS, True)


ART = stage_art(__file__, outdoors(horizon=0.68, extra=block),
                draw={"motelLights": sign_lights, "m": letter, "o": letter, "t": letter, "e": letter, "l": letter,
                      "vacancy": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "VACANCY", (0.10, 0.10, 0.12),
                                                                 lighter(GREEN, 0.4)),
                      "reception": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", (0.25, 0.35, 0.45),
                                                                   window=True, sign="OFFICE"),
                      "room": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", (0.50, 0.22, 0.18),
                                                              sign="6"),
                      "car": lambda ctx, x, y, w, h, t: car(ctx, x, y, w, h, (0.55, 0.12, 0.12), "dark", "left"),
                      "gauges": lambda ctx, x, y, w, h, t: gauge_panel(ctx, x, y, w, h),
                      "newspaperMachine": lambda ctx, x, y, w, h, t: news_box(ctx, x, y, w, h)})
