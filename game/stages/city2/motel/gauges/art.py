from artkit.city2_things import *  # noqa: F401,F403

# The gauge wall: four gauges, each with a red and a black hand, and the plate under them.


def face(ctx, x, y, w, h, thing):
    gauge_face(ctx, x + w / 2, y + h / 2, w * 0.48)


def plate(ctx, x, y, w, h, thing):
    label_plate(ctx, x + w / 2, y + h / 2, w, h, "KEYS:  3 - 1 - 4", (0.75, 0.72, 0.62))


ART = stage_art(__file__, surface("bricks", colour=(0.42, 0.28, 0.24)),
                draw={"gauge": face, "plate": plate,
                      "images/redHand.png": lambda ctx, x, y, w, h, t: gauge_hand(ctx, x, y, w, h, RED),
                      "images/blackHand.png": lambda ctx, x, y, w, h, t: gauge_hand(ctx, x, y, w, h, (0.08, 0.08, 0.1), 0.6)})
