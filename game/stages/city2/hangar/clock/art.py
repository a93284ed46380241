from artkit.city2_things import *  # noqa: F401,F403

# The hangar clock close up: the letters round its face, in the wrong order and in the right one.


def face(ctx, x, y, w, h, thing):
    r = min(w, h) * 0.47
    cx, cy = x + w / 2, y + h / 2
    dial(ctx, cx, cy, r, 0, 12, WOOD_DARK, PARCHMENT, pointer=INK)
    text(ctx, "B A D C", cx, cy - r * 0.25, r * 0.2, INK, SANS, True)
    text(ctx, "\u2193", cx, cy + r * 0.05, r * 0.2, RED, SANS, True)
    text(ctx, "A B C D", cx, cy + r * 0.38, r * 0.2, INK, SANS, True)


ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)), draw={"clockFace": face})
