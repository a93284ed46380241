from artkit.city2_things import *  # noqa: F401,F403

# The crates close up: four crates, each stencilled with its letter, to be swapped into order.


def crate_state(ctx, x, y, w, h, thing):
    crate(ctx, x + 2, y + 2, w - 4, h - 4)
    label_plate(ctx, x + w / 2, y + h / 2, 34, 30, thing.state or "", PARCHMENT)


ART = stage_art(__file__, indoors(wall=(0.34, 0.37, 0.42), floor=CONCRETE_DARK, walls="metal", floors="concrete",
                 back=(0.06, 0.10, 0.94, 0.66)),
                draw={"crate": crate_state,
                      "front": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y + 8, w, h - 8),
                                                           body(ctx, WOOD_DARK, x, y + 8, w, h - 8, 1.2))})
