from artkit.city2_things import *  # noqa: F401,F403

# The box's lid: six lamps in a triangle, numbered 1 at the top to 6 at the bottom right; pressed,
# each lights.


def socket(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, w * 0.32, "dark", AMBER, "indicator")
    text(ctx, str(thing.clue), x + w / 2, y + h / 2 + 5, 13, PARCHMENT, SANS, True)


def light(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, w * 0.32, "lit", AMBER, "indicator")
    text(ctx, str(thing.index), x + w / 2, y + h / 2 + 5, 13, INK, SANS, True)


ART = stage_art(__file__, surface("wood", colour=(0.30, 0.30, 0.40)),
                draw={"triangle": lambda ctx, x, y, w, h, t: (polygon(ctx, [(x + w / 2, y), (x + w, y + h), (x, y + h)]),
                                                              body(ctx, STEEL_DARK, x, y, w, h, 1.4)),
                      "socket": socket, "light": light})
