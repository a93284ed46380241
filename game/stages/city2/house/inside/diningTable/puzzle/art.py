from artkit.city2_things import *  # noqa: F401,F403

# The box on the dining table: four sliders, each with four notches numbered 1 to 4 beside its slot.


def notches(ctx, w, h, stage):
    rounded(ctx, 170, 90, 360, 180, 10)
    body(ctx, WOOD_DARK, 170, 90, 360, 180, 1.4)
    for i in range(1, 5):
        x, y, sw, sh = stage.box("slider", i)
        groove(ctx, x + sw / 2 - 4, y - 4, 8, sh + 8)
        for n in range(4):
            ny = y + 12 + n * (sh - 24) / 3
            text(ctx, str(n + 1), x - 4, ny + 4, 11, PARCHMENT, SANS, True)


def slider(ctx, x, y, w, h, thing):
    n = int(thing.state or 1)
    ky = y + 12 + (n - 1) * (h - 24) / 3
    knob(ctx, x + w / 2, ky, 34, 16, STEEL, BRASS)


ART = stage_art(__file__, surface("wood", extra=notches), draw={"slider": slider})
