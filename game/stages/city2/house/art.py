from artkit.city2_things import *  # noqa: F401,F403

# The house front at night: the facade with its door, the marble run on the wall, the light panel
# by the porch and the car on the drive.


def front(ctx, w, h, hy, stage):
    x0, x1, top = 200, 580, 62
    shadow(ctx, 390, hy + 4, 220, 10, 0.5)
    polygon(ctx, [(x0 - 24, top), ((x0 + x1) / 2, 14), (x1 + 24, top)])
    body(ctx, (0.22, 0.14, 0.12), x0, 14, x1 - x0, top - 14, 1.4)
    with saved(ctx):
        ctx.rectangle(x0, top, x1 - x0, hy - top)
        ctx.clip()
        planks(ctx, x0, top, x1 - x0, hy - top, (0.52, 0.50, 0.46), 9)
    ctx.rectangle(x0, top, x1 - x0, hy - top)
    outline(ctx, 1.4)
    ctx.new_path()
    for wx in (236, 480):
        window(ctx, wx, 100, 48, 46, "lit" if wx < 300 else "dark")
    # The porch: steps up to the door and a lamp beside it.
    ctx.rectangle(300, hy - 8, 100, 8)
    body(ctx, CONCRETE, 300, hy - 8, 100, 8, 1)
    ctx.rectangle(290, hy, 120, 8)
    body(ctx, CONCRETE_DARK, 290, hy, 120, 8, 1)
    lamp(ctx, 404, 104, 5, "lit", AMBER, "cage")
    pool_of_light(ctx, 380, 160, 90, 80, AMBER, 0.25)
    # The light panel hangs on a post by the drive.
    ctx.rectangle(517, 212, 6, hy - 212 + 30)
    body(ctx, STEEL_DARK, 517, 212, 6, 60, 1)
    # The drive.
    polygon(ctx, [(120, h), (140, hy + 4), (300, hy + 4), (330, h)])
    fill(ctx, (0.22, 0.22, 0.25, 0.7))


def panel_small(ctx, x, y, w, h, thing):
    panel(ctx, x + 2, y + 2, w - 4, h - 4, (0.30, 0.32, 0.36), 3)
    for row in range(3):
        for col in range(8):
            lamp(ctx, x + 10 + col * (w - 20) / 7, y + 12 + row * (h - 24) / 2, 2.2, "dark", AMBER, "indicator")


def marble_board(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 3)
    body(ctx, WOOD, x, y, w, h, 1.4)
    for k, (a, b) in enumerate([((0.1, 0.2), (0.5, 0.2)), ((0.5, 0.2), (0.5, 0.5)), ((0.5, 0.5), (0.9, 0.5)),
                                 ((0.9, 0.5), (0.9, 0.8))]):
        groove(ctx, x + w * min(a[0], b[0]) - 2, y + h * min(a[1], b[1]) - 2,
               w * abs(b[0] - a[0]) + 4, h * abs(b[1] - a[1]) + 4)
    sphere(ctx, x + w * 0.1, y + h * 0.2, 3, lighter(YELLOW, 0.4))


ART = stage_art(__file__, outdoors(horizon=0.64, extra=front),
                draw={"inside": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", (0.30, 0.16, 0.12),
                                                               window=True),
                      "car": lambda ctx, x, y, w, h, t: car(ctx, x, y + 6, w, h - 6, (0.20, 0.30, 0.50), "dark",
                                                           "right"),
                      "ballPuzzle": marble_board, "sliderPuzzle": panel_small})
