from artkit.city2_things import *  # noqa: F401,F403

# The suitcase on the bed: its three-button lock on the front.

ART = stage_art(__file__, surface("carpet", colour=(0.55, 0.55, 0.62)),
                draw={"suitcase": lambda ctx, x, y, w, h, t: (suitcase_thing(ctx, x + 4, y + 4, w - 8, h - 8),
                                                              keypad_grid(ctx, x + w * 0.4, y + h * 0.55, w * 0.2,
                                                                          h * 0.15, 1, 3))})
