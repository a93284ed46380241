from artkit.city2_things import *  # noqa: F401,F403

# The bedroom: the vent high on the wall, the wardrobe, the bedside table, the dotted picture on
# the wall, the suitcase on the floor, the laptop on the desk and the TV cupboard; once the
# cabinet is open its TV shows the way on.


def furniture(ctx, w, h, back, stage):
    # The bed along the left wall.
    rounded(ctx, 40, 230, 160, 70, 8)
    body(ctx, (0.55, 0.55, 0.62), 40, 230, 160, 70, 1.2)
    rounded(ctx, 40, 220, 50, 30, 8)
    body(ctx, PARCHMENT, 40, 220, 50, 30, 1)
    # The desk under the laptop.
    x, y, lw, lh = stage.box("laptop")
    table_thing(ctx, x - 20, y + lh - 8, lw + 40, 70, WOOD)


def tv_clue(ctx, x, y, w, h, thing):
    tv(ctx, x, y, w, h, "on", lambda c, a, b, sw, sh: motel_picture(c, a, b, sw, sh), legs=False)


def dots_picture(ctx, x, y, w, h, thing):
    ctx.rectangle(x + 2, y + 2, w - 4, h - 4)
    body(ctx, WOOD_DARK, x, y, w, h, 1.2)
    ctx.rectangle(x + 7, y + 7, w - 14, h - 14)
    fill(ctx, PARCHMENT)
    r = rng(3)
    for _ in range(70):
        circle(ctx, x + r.uniform(10, w - 10), y + r.uniform(10, h - 10), 1.2)
        fill(ctx, INK)


def plate_on_dots(ctx, x, y, w, h, thing):
    cross_plate(ctx, x, y, w, h)


ART = stage_art(__file__, indoors(wall=(0.40, 0.44, 0.50), floor=(0.30, 0.24, 0.30), extra=furniture),
                draw={"vent": lambda ctx, x, y, w, h, t: vent_thing(ctx, x + 4, y + 4, w - 8, h - 8),
                      "bedsideTable": lambda ctx, x, y, w, h, t: (cabinet_small(ctx, x, y, w, h),
                                                                  lamp(ctx, x + w * 0.7, y + 6, 5, "lit", AMBER)),
                      "tvCupboard": lambda ctx, x, y, w, h, t: cabinet(ctx, x + 4, y + 4, w - 8, h - 8, "closed", WOOD,
                                                                       doors=2),
                      "tvClue": tv_clue,
                      "suitcase": lambda ctx, x, y, w, h, t: suitcase_thing(ctx, x + 4, y + 4, w - 8, h - 8),
                      "dots": dots_picture, "plate": plate_on_dots,
                      "wardrobe": lambda ctx, x, y, w, h, t: wardrobe_thing(ctx, x + 2, y + 2, w - 4, h - 4),
                      "laptop": lambda ctx, x, y, w, h, t: laptop(ctx, x, y, w, h)})
