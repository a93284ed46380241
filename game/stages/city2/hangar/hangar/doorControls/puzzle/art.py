from artkit.city2_things import *  # noqa: F401,F403

# One door-control box close up: five numbered lamps, the track and its two sliders, and the box's
# number.


def lamp_socket(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, w * 0.4, "dark", AMBER, "indicator")
    text(ctx, str(thing.clue), x + w / 2, y + h + 12, 13, PARCHMENT, SANS, True)


ART = stage_art(__file__, surface("metal"),
                draw={"track": lambda ctx, x, y, w, h, t: groove(ctx, x, y + 2, w, h - 4),
                      "lamp": lamp_socket,
                      "slider": lambda ctx, x, y, w, h, t: knob(ctx, x + w / 2, y + h / 2, w - 4, h - 4, STEEL, RED),
                      "number": lambda ctx, x, y, w, h, t: label_plate(ctx, x + w / 2, y + h / 2, w, h * 0.8,
                                                                       f"box {t.clue}")})
