from artkit.city2_things import *  # noqa: F401,F403

# The light panel by the drive: three rows of eight lamps in their sockets, each row numbered at
# both ends, and a slider above that moves on one step with each right lamp.

ROWS = {1: 130, 2: 190, 3: 250}
COLUMNS = [161 + 54 * i for i in range(8)]


def board(ctx, w, h, stage):
    panel(ctx, 110, 36, 480, 296, (0.30, 0.32, 0.36), 8)
    for row, y in ROWS.items():
        for x in (131, 569):
            circle(ctx, x, y, 11)
            body(ctx, PARCHMENT, x - 11, y - 11, 22, 22, 0.8)
            text(ctx, str(row), x, y + 6, 16, INK, SANS, True)
        for x in COLUMNS:
            lamp(ctx, x, y, 13, "dark", AMBER, "indicator")
    for i, x in enumerate(COLUMNS):
        text(ctx, str(i + 1), x, 312, 11, PARCHMENT, SANS, True, alpha=0.7)


def slider_frame(ctx, x, y, w, h, thing):
    groove(ctx, x + 16, y + h / 2 - 5, w - 32, 10)
    for i in range(9):
        px = x + 20 + (w - 40) * i / 8
        ctx.rectangle(px - 0.5, y + 4, 1, 8)
        fill(ctx, PARCHMENT)
    kx = x + 20 + (w - 40) * thing.t
    knob(ctx, kx, y + h / 2, 18, 30, STEEL, RED)


def lit(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, 13, "lit", AMBER, "indicator")


ART = stage_art(__file__, surface("bricks", colour=(0.36, 0.22, 0.20), extra=board),
                draw={"sliderAnim": slider_frame, "light": lit})
