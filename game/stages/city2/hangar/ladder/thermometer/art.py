from artkit.city2_things import *  # noqa: F401,F403

# The thermometer's back close up: the ring lock's angles, each ring drawn with its mark turned.


def face(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 12)
    body(ctx, (0.85, 0.86, 0.88), x, y, w, h, 1.4)
    angles = [int(a) for a in str(thing.clue).split()]
    step = (h - 16) / len(angles)
    for i, a in enumerate(angles):
        cy = y + 8 + step * (i + 0.5)
        ring_dial(ctx, x + 30, cy + 4, min(18, step * 0.32), a, str(i + 1))
        text(ctx, f"ring {i + 1}", x + 58, cy - 2, 14, INK, SANS, True, align="left", max_width=w - 62)
        text(ctx, f"{a}\u00b0", x + 58, cy + 16, 14, RED, SANS, True, align="left", max_width=w - 62)


ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)), draw={"thermometerFace": face})
