from artkit.city2_things import *  # noqa: F401,F403

# The yellow container open: a ball of wool inside.

ART = stage_art(__file__, surface("metal", colour=(0.70, 0.60, 0.20)),
                draw={"inside": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 6), fill(ctx, (0.15, 0.12, 0.04)),
                                                            rounded(ctx, x, y, w, h, 6), outline(ctx, 2), ctx.new_path()),
                      "wool": lambda ctx, x, y, w, h, t: wool(ctx, x + w / 2, y + h / 2, h * 0.45)})
