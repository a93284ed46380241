from artkit.city2_things import *  # noqa: F401,F403

# The radar: the camera screen and the number pad for a plane's ID.


def feed(ctx, x, y, w, h, thing):
    screen(ctx, x, y, w, h, "on" if thing.frame % 2 else "static",
           lambda c, a, b, sw, sh: plane(c, a + sw * 0.2, b + sh * 0.3, sw * 0.6, sh * 0.4,
                                         lit=True) if thing.prop.get("plane") == "cargo" else
           (c.rectangle(a, b + sh * 0.7, sw, sh * 0.3), fill(c, (0.1, 0.3, 0.2))))


ART = stage_art(__file__, surface("plastic"),
                draw={"camera": feed,
                      "numberPad": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 8),
                                                               label_plate(ctx, x + w / 2, y + 16, w * 0.6, 14, "PLANE ID"))})
