from artkit.city2_things import *  # noqa: F401,F403

# The target board: four targets, each with its word, and a disc stuck in it.


def board(ctx, x, y, w, h, thing):
    target_board(ctx, x, y, w, h, words=str(thing.clue).split())


ART = stage_art(__file__, surface("bricks"),
                draw={"targetBoard": board, "disc2": lambda ctx, x, y, w, h, t: disc(ctx, x + w / 2, y + h / 2, w * 0.45)})
