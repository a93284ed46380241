from artkit.city2_things import *  # noqa: F401,F403

# The pinboard: two notes pinned on cork.

ART = stage_art(__file__, surface("wood", colour=(0.62, 0.46, 0.30)),
                draw={"planeNote": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h, "Cargo plane ID:\n4071"),
                      "signNote": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h, "Signs: odd lamps lit\n(1 3 5 ...)"),
                      "controlTower": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "back to the tower", (0.10, 0.10, 0.12), AMBER)})
