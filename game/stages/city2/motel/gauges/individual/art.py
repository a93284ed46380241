from artkit.city2_things import *  # noqa: F401,F403

# One gauge close up: its face, the red hand turned by the red buttons on the left and the black
# hand by the black buttons on the right.


def buttons(colour):
    def draw(ctx, x, y, w, h, thing):
        panel(ctx, x, y, w, h, STEEL_DARK, 6, rivets=False)
        for cy, up in ((y + 30, True), (y + h - 30, False)):
            button(ctx, x + w / 2, cy, 17, colour)
            tip = -8 if up else 8
            polygon(ctx, [(x + w / 2, cy + tip), (x + w / 2 - 7, cy - tip * 0.6), (x + w / 2 + 7, cy - tip * 0.6)])
            fill(ctx, WHITE if colour != RED else PARCHMENT)
    return draw


ART = stage_art(__file__, surface("bricks", colour=(0.42, 0.28, 0.24)),
                draw={"gauge": lambda ctx, x, y, w, h, t: gauge_face(ctx, x + w / 2, y + h / 2, w * 0.48),
                      "redHand": lambda ctx, x, y, w, h, t: gauge_hand(ctx, x, y, w, h, RED),
                      "blackHand": lambda ctx, x, y, w, h, t: gauge_hand(ctx, x, y, w, h, (0.08, 0.08, 0.1), 0.6),
                      "redButtons": buttons(RED), "blackButtons": buttons((0.12, 0.12, 0.14)),
                      "button": lambda ctx, x, y, w, h, t: None})
