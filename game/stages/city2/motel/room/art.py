from artkit.city2_things import *  # noqa: F401,F403

# Room 6: the neon sign's lights, the name buttons and the painting on the wall, the box on the
# shelf, the wringer, the bathroom door, the table, the desk and the record player.


def furniture(ctx, w, h, back, stage):
    # The bed.
    rounded(ctx, 250, 230, 170, 60, 8)
    body(ctx, (0.50, 0.30, 0.30), 250, 230, 170, 60, 1.2)
    rounded(ctx, 250, 222, 60, 24, 6)
    body(ctx, PARCHMENT, 250, 222, 60, 24, 1)
    # The shelf under the box and the stand under the player.
    x, y, bw, bh = stage.box("trianglePuzzle")
    ctx.rectangle(x - 10, y + bh, bw + 20, 6)
    body(ctx, WOOD, x - 10, y + bh, bw + 20, 6, 1)
    x, y, bw, bh = stage.box("recordPlayer")
    ctx.rectangle(x, y + bh, bw, 300 - y - bh)
    body(ctx, WOOD_DARK, x, y + bh, bw, 300 - y - bh, 1)


def player(ctx, x, y, w, h, thing):
    rounded(ctx, x, y + 8, w, h - 8, 3)
    body(ctx, WOOD, x, y + 8, w, h - 8, 1.2)
    ellipse(ctx, x + w / 2, y + 14, w * 0.36, 5)
    fill(ctx, (0.1, 0.1, 0.1))


def record_flat(ctx, x, y, w, h, thing):
    ellipse(ctx, x + w / 2, y + h / 2, w * 0.48, h * 0.42)
    fill(ctx, (0.05, 0.05, 0.06), preserve=True)
    outline(ctx, 0.6)
    ctx.new_path()
    ellipse(ctx, x + w / 2 + (thing.frame % 2) * 1.5, y + h / 2, w * 0.16, h * 0.14)
    fill(ctx, RED)


ART = stage_art(__file__, indoors(wall=(0.36, 0.30, 0.36), floor=(0.30, 0.22, 0.20), extra=furniture),
                draw={"neonLit": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "ROOM 6", (0.10, 0.08, 0.12),
                                                                  lighter(NEON, 0.4)),
                      "neonLightsOff": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "ROOM 6", (0.10, 0.08, 0.12),
                                                                        (0.35, 0.22, 0.28)),
                      "nameButtons": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 3),
                                                                 keypad_grid(ctx, x + 6, y + 6, w - 12, h - 12, 1, 4)),
                      "painting": lambda ctx, x, y, w, h, t: painting(ctx, x, y, w, h),
                      "trianglePuzzle": lambda ctx, x, y, w, h, t: box(ctx, x, y + 4, w, h - 4, "closed", (0.30, 0.30, 0.40)),
                      "boxOpen": lambda ctx, x, y, w, h, t: box(ctx, x, y + 20, w, h - 20, "open", (0.30, 0.30, 0.40)),
                      "wringer": lambda ctx, x, y, w, h, t: wringer(ctx, x, y, w, h),
                      "dough": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, h / 2),
                                                           body(ctx, (0.92, 0.86, 0.70), x, y, w, h, 0.8)),
                      "toilet": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", (0.80, 0.80, 0.76)),
                      "table": lambda ctx, x, y, w, h, t: table_thing(ctx, x, y, w, h),
                      "desk": lambda ctx, x, y, w, h, t: table_thing(ctx, x, y, w, h, WOOD_DARK),
                      "recordPlayer": player, "recordOnPlayer": record_flat, "recordAnimation": record_flat,
                      "recordPiece": lambda ctx, x, y, w, h, t: record(ctx, x + w / 2, y + h / 2, w * 0.48,
                                                                       piece=t.index)})
