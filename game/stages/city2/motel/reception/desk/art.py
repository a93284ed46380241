from artkit.city2_things import *  # noqa: F401,F403

# Behind the desk: the bell in its state of repair, the key box and the guest book.

ART = stage_art(__file__, surface("wood"),
                draw={"bellStage": lambda ctx, x, y, w, h, t: bell_thing(ctx, x, y, w, h, t.index - 1),
                      "bell": lambda ctx, x, y, w, h, t: None,
                      "keybox": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 4),
                                                            keypad_grid(ctx, x + 10, y + 14, w - 20, h - 28, 3, 3)),
                      "guestBook": lambda ctx, x, y, w, h, t: book_thing(ctx, x, y, w, h, (0.20, 0.25, 0.45))})
