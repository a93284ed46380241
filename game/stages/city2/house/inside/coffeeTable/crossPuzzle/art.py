from artkit.city2_things import *  # noqa: F401,F403

# The tray on the coffee table: four holes in a cross, a marble in each to be sorted by colour.


def tray(ctx, x, y, w, h, thing):
    rounded(ctx, x + 30, y + 10, w - 60, h - 20, 20)
    body(ctx, WOOD, x, y, w, h, 1.4)
    for gx, gy, gw, gh in [(x + w / 2 - 10, y + 40, 20, h - 80), (x + 50, y + h / 2 - 10, w - 100, 20)]:
        groove(ctx, gx, gy, gw, gh)


def hole(ctx, x, y, w, h, thing):
    circle(ctx, x + w / 2, y + h / 2, w * 0.45)
    fill(ctx, radial(x + w / 2, y + h / 2, w * 0.45, [(0, (0.02, 0.02, 0.02)), (1, (0.20, 0.12, 0.06))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()


def marble(ctx, x, y, w, h, thing):
    sphere(ctx, x + w / 2, y + h / 2, w * 0.45, thing.colour(WHITE))


ART = stage_art(__file__, surface("wood", colour=WOOD_DARK), draw={"tray": tray, "slot": hole, "ball": marble})
