from artkit.city2_things import *  # noqa: F401,F403

# The reception: the desk with its bell and key box, the clock on the wall and the little table.

ART = stage_art(__file__, indoors(wall=(0.40, 0.46, 0.40), floor=(0.36, 0.30, 0.24), floors="planks"),
                draw={"desk": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y, w, h), body(ctx, WOOD, x, y, w, h, 1.4),
                                                          ctx.rectangle(x - 4, y, w + 8, 10),
                                                          body(ctx, WOOD_DARK, x - 4, y, w + 8, 10, 1),
                                                          bell_thing(ctx, x + 20, y - 26, 40, 30, 3)),
                      "clock": lambda ctx, x, y, w, h, t: wall_clock(ctx, x + w / 2, y + h / 2, w * 0.46, 10, 10),
                      "table": lambda ctx, x, y, w, h, t: table_thing(ctx, x, y, w, h, WOOD_DARK)})
