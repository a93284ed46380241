from artkit.city2_things import *  # noqa: F401,F403

# The name buttons under the neon sign: four name plates, each a button that lights.


def plate(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 5)
    body(ctx, (0.85, 0.80, 0.65), x, y, w, h, 1.2)
    text(ctx, str(thing.clue), x + w / 2, y + h / 2 + 6, 17, INK, SANS, True)


def lit(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 5)
    fill(ctx, (*lighter(NEON, 0.3), 0.55))
    text(ctx, str(thing.clue), x + w / 2, y + h / 2 + 6, 17, WHITE, SANS, True)


def off(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 5)
    fill(ctx, (0, 0, 0, 0.55))
    text(ctx, str(thing.clue).split()[0], x + w / 2, y + h / 2 + 6, 17, FADED, SANS, True)


ART = stage_art(__file__, surface("wall", colour=(0.36, 0.30, 0.36)),
                draw={"neonLit": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "ROOM 6", (0.10, 0.08, 0.12),
                                                                  lighter(NEON, 0.4)),
                      "neonLightsOff": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "ROOM 6", (0.10, 0.08, 0.12),
                                                                        (0.35, 0.22, 0.28)),
                      "panel": lambda ctx, x, y, w, h, t: panel(ctx, x, y, w, h, STEEL_DARK, 6),
                      "plate": plate, "button": lit, "lightsOff": off})
