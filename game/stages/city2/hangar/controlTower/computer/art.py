from artkit.city2_things import *  # noqa: F401,F403

# The computer close up, and the way back to the tower.

ART = stage_art(__file__, surface("wood"),
                draw={"monitor": lambda ctx, x, y, w, h, t: monitor(ctx, x, y, w, h), "controlTower": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "back to the tower", (0.10, 0.10, 0.12), AMBER)})
