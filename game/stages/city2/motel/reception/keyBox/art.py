from artkit.city2_things import *  # noqa: F401,F403

# The key box's lock: three sliders, each to be set at one of four numbered slots.


def panel_face(ctx, x, y, w, h, thing):
    panel(ctx, x, y, w, h, STEEL_DARK, 8)


def slot(ctx, x, y, w, h, thing):
    label_plate(ctx, x + w / 2, y + h / 2, w, h, str(thing.clue), PARCHMENT)


def slot_lines(ctx, w, h, stage):
    pass


ART = stage_art(__file__, surface("wood"),
                draw={"panel": panel_face, "slot": slot,
                      "track": lambda ctx, x, y, w, h, t: groove(ctx, x, y, w, h),
                      "slider": lambda ctx, x, y, w, h, t: knob(ctx, x + w / 2, y + h / 2, w - 4, h - 4, STEEL, BRASS)})
