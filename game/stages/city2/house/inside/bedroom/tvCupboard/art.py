from artkit.city2_things import *  # noqa: F401,F403

# The TV cupboard: the cabinet locked shut, then swinging open on its TV; the suitcase beside it
# and the stairs.


def frame(ctx, x, y, w, h, thing):
    t = thing.t
    ctx.rectangle(x + 4, y + 4, w - 8, h - 8)
    body(ctx, WOOD_DARK, x, y, w, h, 1.4)
    ctx.rectangle(x + 10, y + 10, w - 20, h - 20)
    fill(ctx, (0.06, 0.04, 0.03))
    tv(ctx, x + 30, y + 18, w - 60, h - 40, "on" if t > 0.5 else "off",
       lambda c, a, b, sw, sh: motel_picture(c, a, b, sw, sh), legs=False)
    # The two doors swing out from the middle.
    dw = (w - 20) / 2 * (1 - t) + 6 * t
    for side in (0, 1):
        dx = x + 10 if side == 0 else x + w - 10 - dw
        ctx.rectangle(dx, y + 10, dw, h - 20)
        body(ctx, WOOD, dx, y + 10, dw, h - 20, 1.2, vertical=False)
    if t == 0:
        padlock(ctx, x + w / 2, y + h / 2, 14, "locked")


ART = stage_art(__file__, indoors(wall=(0.40, 0.44, 0.50), floor=(0.30, 0.24, 0.30)),
                draw={"animation": frame,
                      "cabinet": lambda ctx, x, y, w, h, t: frame(ctx, x, y, w, h, Thing(t.prop, t.stage)),
                      "suitcase": lambda ctx, x, y, w, h, t: suitcase_thing(ctx, x + 4, y + 4, w - 8, h - 8),
                      "stairs": lambda ctx, x, y, w, h, t: stairs(ctx, x, y, w, h)})
