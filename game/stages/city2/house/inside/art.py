from artkit.city2_things import *  # noqa: F401,F403

# The living room: the dining table, the coffee table before the sofa, the glass case on the wall,
# the diary on the sideboard and the doors to the utility room and the bedroom.


def furniture(ctx, w, h, back, stage):
    x0, y0, x1, y1 = back
    # Sideboard under the diary.
    ctx.rectangle(210, 196, 60, 36)
    body(ctx, WOOD_DARK, 210, 196, 60, 36, 1.2)
    drawer(ctx, 216, 204, 48, 20, "closed", WOOD_DARK)
    # Sofa behind the coffee table.
    rounded(ctx, 330, 200, 150, 50, 10)
    body(ctx, (0.30, 0.34, 0.46), 330, 200, 150, 50, 1.2)
    rounded(ctx, 322, 220, 166, 30, 8)
    body(ctx, (0.26, 0.30, 0.42), 322, 220, 166, 30, 1.2)
    # A rug and the picture light.
    ellipse(ctx, 380, 300, 150, 34)
    fill(ctx, (0.45, 0.22, 0.20, 0.6))
    plant(ctx, 440, 250, 40)


def case(ctx, x, y, w, h, thing):
    ctx.rectangle(x, y, w, h)
    body(ctx, WOOD_DARK, x, y, w, h, 1.2)
    gun_thing(ctx, x + w * 0.2, y + h * 0.3, w * 0.6, h * 0.4)
    glass_case(ctx, x + 4, y + 4, w - 8, h - 8)


ART = stage_art(__file__, indoors(extra=furniture, floors="planks", floor=WOOD_DARK),
                draw={"diningTable": lambda ctx, x, y, w, h, t: table_thing(ctx, x, y, w, h, WOOD,
                                                                             (0.85, 0.82, 0.74)),
                      "coffeeTable": lambda ctx, x, y, w, h, t: table_thing(ctx, x, y, w, h, WOOD_DARK),
                      "gun": case,
                      "diary": lambda ctx, x, y, w, h, t: book_thing(ctx, x, y, w, h),
                      "bedroom": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", WOOD),
                      "utility": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", (0.55, 0.55, 0.52))})
