from artkit.city2_things import *  # noqa: F401,F403

# The fuse box open: three light buttons, numbered.


def light_button(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, min(w, h) * 0.32, "dark", GREEN, "indicator")
    text(ctx, str(thing.clue), x + w / 2, y - 4, 14, PARCHMENT, SANS, True)


ART = stage_art(__file__, surface("metal", colour=(0.70, 0.60, 0.20)),
                draw={"lightButton": light_button,
                      "button": lambda ctx, x, y, w, h, t: lamp(ctx, x + w / 2, y + h / 2, min(w, h) * 0.32, "lit",
                                                                GREEN, "indicator")})
