from artkit.city2_things import *  # noqa: F401,F403

# The wringer's handle close up: lamp numbers scratched on it.


def handle(ctx, x, y, w, h, thing):
    crank(ctx, x, y, w, h)
    label_plate(ctx, x + w / 2, y + h * 0.8, w * 0.9, 30, "lit: 1 3 5 6  (1 at the top)", PARCHMENT)


ART = stage_art(__file__, surface("tiles"), draw={"handle": handle})
