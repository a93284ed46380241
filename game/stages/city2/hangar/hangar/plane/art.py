from artkit.city2_things import *  # noqa: F401,F403

# The plane close up, the map left on its wing once it has gone.

ART = stage_art(__file__, indoors(wall=(0.34, 0.37, 0.42), floor=CONCRETE_DARK, walls="metal", floors="concrete",
                 back=(0.06, 0.10, 0.94, 0.66)),
                draw={"plane": lambda ctx, x, y, w, h, t: plane(ctx, x, y, w, h),
                      "noPlane": lambda ctx, x, y, w, h, t: None,
                      "map": lambda ctx, x, y, w, h, t: map_thing(ctx, x, y, w, h)})
