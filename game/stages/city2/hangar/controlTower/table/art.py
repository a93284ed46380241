from artkit.city2_things import *  # noqa: F401,F403

# The logbook open on the table.

ART = stage_art(__file__, surface("wood"),
                draw={"logbook": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h,
                                                                 "Hangar 42 - fleet of 7\nrunway B (east)"),
                      "controlTower": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, "back to the tower", (0.10, 0.10, 0.12), AMBER)})
