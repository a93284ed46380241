from artkit.city2_things import *  # noqa: F401,F403

# The quiz: each question on the screen, the keyboard beside it.


def question(ctx, x, y, w, h, thing):
    text_block(ctx, str(thing.clue), x + 6, y + 6, w - 12, h - 12, 20, PHOSPHOR, MONO, True)


ART = stage_art(__file__, surface("plastic"), draw={"question": question})
