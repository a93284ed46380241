from artkit.city2_things import *  # noqa: F401,F403

# The lower room: the binary box on the wall and the ring lock, its rings shown once their discs
# are in.

ART = stage_art(__file__, indoors(wall=CONCRETE, floor=CONCRETE_DARK, walls="concrete", floors="concrete"),
                draw={"binaryBox": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 4),
                                                               screen(ctx, x + 8, y + 10, w - 16, h * 0.35, "off")),
                      "circlePuzzle": lambda ctx, x, y, w, h, t: (circle(ctx, x + w / 2, y + h / 2, w * 0.49),
                                                                  body(ctx, STEEL_DARK, x, y, w, h, 1.4)),
                      "disc": lambda ctx, x, y, w, h, t: ring_thing(ctx, x + w / 2, y + h / 2, w * 0.49, STEEL,
                                                                    0.18 if t.index > 1 else 0.35)})
