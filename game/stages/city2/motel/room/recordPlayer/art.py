from artkit.city2_things import *  # noqa: F401,F403

# The record player: the record turning on it.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"player": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 8), body(ctx, WOOD, x, y, w, h, 1.4),
                                                            circle(ctx, x + w - 24, y + 24, 8),
                                                            body(ctx, STEEL, x + w - 32, y + 16, 16, 16, 1)),
                      "recordAnimation": lambda ctx, x, y, w, h, t: (record(ctx, x + w / 2, y + h / 2, w * 0.48),
                                                                     ctx.move_to(x + w / 2, y + h / 2),
                                                                     ctx.line_to(x + w / 2 + w * 0.4 * math.cos(t.frame),
                                                                                 y + h / 2 + h * 0.4 * math.sin(t.frame)),
                                                                     ctx.set_source_rgba(1, 1, 1, 0.15),
                                                                     ctx.set_line_width(3), ctx.stroke())})
