from artkit.city2_things import *  # noqa: F401,F403

# The ring lock: four round rings, each with its number and a bright mark that turns with it, round
# a fixed pointer at the top; the hatch beside opens on the keys once every ring is right.


def ring(ctx, x, y, w, h, thing):
    r = w / 2 - 1
    width = 29 / r if thing.index > 1 else 0.9
    lock_ring(ctx, x + w / 2, y + h / 2, r, width, str(thing.index))


def pointer(ctx, x, y, w, h, thing):
    polygon(ctx, [(x + w / 2, y + h - 1), (x + 1, y + 1), (x + w - 1, y + 1)])
    body(ctx, RED, x, y, w, h, 0.6)


ART = stage_art(__file__, surface("concrete"),
                draw={"surface": lambda ctx, x, y, w, h, t: (circle(ctx, x + w / 2 + 20, y + h / 2, 132),
                                                             body(ctx, STEEL_DARK, x, y, w, h, 1.4)),
                      "ring": ring, "poi": pointer,
                      "hatch": lambda ctx, x, y, w, h, t: hatch_thing(ctx, x, y, w, h, "open"),
                      "keys": lambda ctx, x, y, w, h, t: (key(ctx, x + 6, y + h * 0.4, w * 0.8, 10, BRASS),
                                                          key(ctx, x + 6, y + h * 0.6, w * 0.8, -10, STEEL)),
                      "map": lambda ctx, x, y, w, h, t: map_thing(ctx, x, y, w, h)})
