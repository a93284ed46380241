from artkit.city2_things import *  # noqa: F401,F403

# The yellow container's lock: a lock plate wired to the crates.

ART = stage_art(__file__, surface("metal", colour=(0.70, 0.60, 0.20)),
                draw={"lock": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 8),
                                                          padlock(ctx, x + w / 2, y + h / 2, 50),
                                                          cable(ctx, [(x + w - 10, y + h / 2), (x + w + 60, y + h)]))})
