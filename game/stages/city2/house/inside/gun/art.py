from artkit.city2_things import *  # noqa: F401,F403

# The glass case on the living-room wall: the gun behind the glass, and beside it the lock panel
# with its grid of twelve little lights that show how far the board is walked.


def wall(ctx, w, h, stage):
    x, y, bw, bh = stage.box("frame")
    ctx.rectangle(x - 8, y - 8, bw + 16, bh + 16)
    body(ctx, WOOD_DARK, x - 8, y - 8, bw + 16, bh + 16, 1.4)
    ctx.rectangle(x, y, bw, bh)
    fill(ctx, (0.25, 0.10, 0.10))
    for i in range(1, 13):
        sx, sy, sw, sh = stage.box("slider", i)
        circle(ctx, sx + sw / 2, sy + sh / 2, 4)
        fill(ctx, (0.05, 0.05, 0.06))


def markers(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 3)
    body(ctx, STEEL_DARK, x, y, w, h, 1)


ART = stage_art(__file__, surface("wall", colour=WALLPAPER, extra=wall),
                draw={"slider": lambda ctx, x, y, w, h, t: lamp(ctx, x + w / 2, y + h / 2, w * 0.35, "lit", GREEN,
                                                                "indicator"),
                      "markers": markers,
                      "gun": lambda ctx, x, y, w, h, t: gun_thing(ctx, x + 10, y + 10, w - 20, h - 20),
                      "frame": lambda ctx, x, y, w, h, t: glass_case(ctx, x + 2, y + 2, w - 4, h - 4),
                      "puzzle": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 4),
                                                            keypad_grid(ctx, x + 10, y + 8, w - 20, h - 16))})
