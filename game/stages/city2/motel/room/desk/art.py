from artkit.city2_things import *  # noqa: F401,F403

# The desk: the outline of a record marked on it with its quarters numbered, the record pieces to
# lay on it, and the glued record.

ART = stage_art(__file__, surface("wood", colour=WOOD_DARK),
                draw={"mark": lambda ctx, x, y, w, h, t: label_plate(ctx, x + w / 2, y + h / 2, w, h,
                                                                     "1 2 / 4 3, edge to edge", PARCHMENT),
                      "recordPiece": lambda ctx, x, y, w, h, t: (record(ctx, x + (w if t.index in (1, 4) else 0),
                                                                        y + (h if t.index in (1, 2) else 0), w * 0.98,
                                                                        piece=t.index),
                                                                 text(ctx, str(t.index), x + w / 2, y + h / 2 + 6, 16,
                                                                      PARCHMENT, SANS, True)),
                      "fixedRecord": lambda ctx, x, y, w, h, t: record(ctx, x + w / 2, y + h / 2, w * 0.48),
                      "glueSet": lambda ctx, x, y, w, h, t: (circle(ctx, x + w / 2, y + h / 2, w * 0.49),
                                                             ctx.set_source_rgba(1, 1, 1, 0.25), ctx.set_line_width(2),
                                                             ctx.stroke())})
