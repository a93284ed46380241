from artkit.city2_things import *  # noqa: F401,F403

# The dining box open, the screwdriver inside.


def open_box(ctx, x, y, w, h, thing):
    box(ctx, x + 10, y + 60, w - 20, h - 64, "open", WOOD_DARK)


def screwdriver(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + h * 0.25, w * 0.4, h * 0.5, h * 0.2)
    body(ctx, RED, x, y, w * 0.4, h, 1)
    ctx.rectangle(x + w * 0.42, y + h * 0.42, w * 0.5, h * 0.16)
    body(ctx, STEEL, x, y + h * 0.4, w, h * 0.2, 0.8)
    polygon(ctx, [(x + w * 0.92, y + h * 0.42), (x + w * 0.98, y + h * 0.46), (x + w * 0.98, y + h * 0.54), (x + w * 0.92, y + h * 0.58)])
    fill(ctx, STEEL_DARK)


ART = stage_art(__file__, surface("wood"), draw={"box": open_box, "screwdriver": screwdriver})
