from artkit.city2_things import *  # noqa: F401,F403

# The card from the code box, close up.

ART = stage_art(__file__, surface("wood"),
                draw={"card": lambda ctx, x, y, w, h, t: card(ctx, x, y, w, h, "MOTEL", ("Room 6", ""), PURPLE,
                                                              photo=False)})
