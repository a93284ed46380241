from artkit.city2_things import *  # noqa: F401,F403

# The utility room: washing machine, shelves, the vent to the shaft and a paper on the wall.


def things(ctx, w, h, back, stage):
    rounded(ctx, 270, 210, 80, 90, 4)
    body(ctx, (0.86, 0.86, 0.84), 270, 210, 80, 90, 1.2)
    circle(ctx, 310, 260, 24)
    fill(ctx, mix(GLASS, NIGHT, 0.5), preserve=True)
    outline(ctx, 2, STEEL)
    ctx.new_path()
    ctx.rectangle(140, 150, 110, 5)
    body(ctx, WOOD, 140, 150, 110, 5, 0.8)


ART = stage_art(__file__, indoors(wall=(0.70, 0.74, 0.74), floor=(0.55, 0.55, 0.52), walls="tiles", floors="tiles",
                                  extra=things),
                draw={"vent": lambda ctx, x, y, w, h, t: vent_thing(ctx, x + 4, y + 4, w - 8, h - 8),
                      "ventOpen": lambda ctx, x, y, w, h, t: vent_thing(ctx, x + 4, y + 4, w - 8, h - 8, "open"),
                      "paper": lambda ctx, x, y, w, h, t: note(ctx, x, y, w, h, "2 1 3 3\n1 2 2 1")})
