from artkit.city2_things import *  # noqa: F401,F403

# The quiz's wrong answer screen.

TEXT = "INCORRECT - go back to try again"

def words(ctx, x, y, w, h, thing):
    screen(ctx, x, y, w, h, "on", lambda c, a, b, sw, sh: text_block(c, TEXT, a + 8, b + 6, sw - 16, sh - 12, 22,
                                                                      PHOSPHOR, MONO, True))


ART = stage_art(__file__, surface("plastic"), draw={"message": words})
