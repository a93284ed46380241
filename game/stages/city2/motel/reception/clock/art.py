from artkit.city2_things import *  # noqa: F401,F403

# The reception clock: its face with two hands, the date wheels beside it and a note tucked under.


def face(ctx, x, y, w, h, thing):
    r = w * 0.47
    dial(ctx, x + w / 2, y + h / 2, r, 0, 12, WOOD_DARK, PARCHMENT, [str(n) for n in [12] + list(range(1, 12))],
         pointer=darker(PARCHMENT, 0.05))


def wheels(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 6)
    body(ctx, WOOD_DARK, x, y, w, h, 1.2)
    for i in range(3):
        rounded(ctx, x + 10 + i * 60, y + 6, 50, h - 12, 4)
        fill(ctx, PARCHMENT, preserve=True)
        outline(ctx, 1)
        ctx.new_path()


ART = stage_art(__file__, surface("wall", colour=(0.40, 0.46, 0.40)),
                draw={"face": face,
                      "images/bigHand.png": lambda ctx, x, y, w, h, t: gauge_hand(ctx, x, y, w, h, INK),
                      "images/smallHand.png": lambda ctx, x, y, w, h, t: gauge_hand(ctx, x, y, w, h, INK),
                      "wheels": wheels,
                      "clue": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h, "PAINTING  2 4 1 3", pin=False)})
