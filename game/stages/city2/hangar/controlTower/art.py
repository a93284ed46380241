from artkit.city2_things import *  # noqa: F401,F403

# Up in the control tower: the computer and the radar on the desk, the drawer under it, the
# pinboard, the table with the logbook, the tea station and wool on the shelf; the runway through
# the windows.


def tower(ctx, w, h, back, stage):
    x0, y0, x1, y1 = back
    for i in range(4):
        window(ctx, x0 + 20 + i * 120, y0 + 10, 100, 60, "dark", STEEL_DARK, (2, 1))
    ctx.rectangle(60, 210, 340, 12)
    body(ctx, WOOD_DARK, 60, 210, 340, 12, 1)
    ctx.rectangle(250, 70, 80, 5)
    body(ctx, WOOD, 250, 70, 80, 5, 1)


ART = stage_art(__file__, indoors(wall=(0.32, 0.34, 0.40), floor=(0.24, 0.24, 0.28), floors="tiles", extra=tower),
                draw={"computer": lambda ctx, x, y, w, h, t: monitor(ctx, x, y, w, h),
                      "drawer": lambda ctx, x, y, w, h, t: drawer(ctx, x, y, w, h, "closed", STEEL_DARK),
                      "radar": lambda ctx, x, y, w, h, t: radar_screen(ctx, x, y, w, h),
                      "pinboard": lambda ctx, x, y, w, h, t: pinboard(ctx, x, y, w, h),
                      "table": lambda ctx, x, y, w, h, t: table_thing(ctx, x, y, w, h),
                      "teaStation": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y + h * 0.5, w, h * 0.5),
                                                                body(ctx, WOOD, x, y + h * 0.5, w, h * 0.5, 1),
                                                                mug(ctx, x + 8, y + h * 0.2, w * 0.45, h * 0.32)),
                      "wool": lambda ctx, x, y, w, h, t: wool(ctx, x + w / 2, y + h / 2, w * 0.4)})
