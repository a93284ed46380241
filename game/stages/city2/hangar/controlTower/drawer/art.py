from artkit.city2_things import *  # noqa: F401,F403

# The desk drawer: a four-letter lock on its front; open, the windsock inside.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"closed": lambda ctx, x, y, w, h, t: drawer(ctx, x, y, w, h, "closed", STEEL_DARK),
                      "open": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y, w, h), fill(ctx, (0.06, 0.06, 0.07)),
                                                          ctx.rectangle(x, y, w, h), outline(ctx, 2), ctx.new_path()),
                      "screen": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 4, False),
                                                            keypad_grid(ctx, x + 6, y + 4, w - 12, h - 8, 1, 4)),
                      "windsock": lambda ctx, x, y, w, h, t: windsock(ctx, x, y, w, h)})
