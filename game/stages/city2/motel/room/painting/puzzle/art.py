from artkit.city2_things import *  # noqa: F401,F403

# The painting's sliders: four tracks side by side, each with four notches numbered 1 at the top
# to 4 at the bottom, the numbers on the left of each track, clear of its slider.

POSITIONS = [-60, -20, 20, 60]


def tracks(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 8)
    body(ctx, WOOD_DARK, x, y, w, h, 1.4)
    for tx in (-90, -30, 30, 90):
        cx = x + w / 2 + tx
        groove(ctx, cx - 4, y + 18, 8, h - 36)
        for n, py in enumerate(POSITIONS):
            cy = y + h / 2 + py
            ctx.rectangle(cx + 6, cy - 0.6, 8, 1.2)
            fill(ctx, PARCHMENT)
            text(ctx, str(n + 1), cx - 22, cy + 4, 11, PARCHMENT, SANS, True)


ART = stage_art(__file__, surface("wall", colour=(0.36, 0.30, 0.36)),
                draw={"tracks": tracks,
                      "sliderImage": lambda ctx, x, y, w, h, t: knob(ctx, x + w / 2, y + h / 2, w - 16, h - 4, STEEL, BRASS),
                      "slider": lambda ctx, x, y, w, h, t: None})
