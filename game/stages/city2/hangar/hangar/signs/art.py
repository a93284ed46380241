from artkit.city2_things import *  # noqa: F401,F403

# The sign board close up: fifteen lamps in their sockets, each numbered, lit or dark; the hatch
# beside it opens on a disc.


def board(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 8)
    body(ctx, (0.14, 0.14, 0.16), x, y, w, h, 1.4)
    for i in range(1, 16):
        sx, sy, sw, sh = thing.stage.box("sign", i, of="images/board.png")
        lamp(ctx, sx + sw / 2, sy + sh / 2, sw * 0.34, "dark", AMBER, "indicator")
        text(ctx, str(i), sx + sw / 2, sy + sh + 11, 11, PARCHMENT, SANS, True)


def lit(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, w * 0.34, "lit", AMBER, "indicator")


ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"board": board, "sign": lit,
                      "hatch": lambda ctx, x, y, w, h, t: hatch_thing(ctx, x, y, w, h),
                      "hatchOpen": lambda ctx, x, y, w, h, t: hatch_thing(ctx, x, y, w, h, "open"),
                      "disc": lambda ctx, x, y, w, h, t: disc(ctx, x + w / 2, y + h / 2, w * 0.45)})
