from artkit.city2_things import *  # noqa: F401,F403

# The painting on the wall: its frame, the picture with four sliders, and behind it the hatch with
# a bell piece and a record piece.


def hatch(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 4)
    fill(ctx, (0.05, 0.05, 0.06), preserve=True)
    outline(ctx, 1.4)
    ctx.new_path()


ART = stage_art(__file__, surface("wall", colour=(0.36, 0.30, 0.36)),
                draw={"frame": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y, w, h), body(ctx, BRASS, x, y, w, h, 1.4)),
                      "puzzle": lambda ctx, x, y, w, h, t: painting(ctx, x + 10, y + 10, w - 20, h - 20),
                      "slider": lambda ctx, x, y, w, h, t: knob(ctx, x + w / 2, y + h / 2, w - 4, h - 4, STEEL, BRASS),
                      "hatch": hatch,
                      "bellPiece": lambda ctx, x, y, w, h, t: bell_piece(ctx, x, y, w, h),
                      "recordPiece": lambda ctx, x, y, w, h, t: record(ctx, x + w * 0.2, y + h * 0.95, w * 0.7, piece=2)})
