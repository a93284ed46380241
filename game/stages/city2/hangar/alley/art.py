from artkit.city2_things import *  # noqa: F401,F403

# The alley behind the hangar: brick walls, the target board and the hatch down to the lower room.

ART = stage_art(__file__, indoors(wall=BRICK, walls="bricks", floor=TARMAC, floors="concrete", lamp=False,
                                  back=(0.3, 0.1, 0.7, 0.7)),
                draw={"targets": lambda ctx, x, y, w, h, t: target_board(ctx, x, y, w, h),
                      "lowerRoom": lambda ctx, x, y, w, h, t: hatch_thing(ctx, x, y, w, h)})
