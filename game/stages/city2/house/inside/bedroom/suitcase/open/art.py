from artkit.city2_things import *  # noqa: F401,F403

# The suitcase open: the remote-control car and a cog packed in it.


def inside(ctx, w, h, stage):
    rounded(ctx, 120, 40, 460, 290, 16)
    body(ctx, (0.42, 0.22, 0.14), 120, 40, 460, 290, 1.6)
    rounded(ctx, 140, 60, 420, 250, 10)
    fill(ctx, (0.55, 0.18, 0.20))


ART = stage_art(__file__, surface("carpet", colour=(0.55, 0.55, 0.62), extra=inside),
                draw={"car": lambda ctx, x, y, w, h, t: car(ctx, x + 4, y + 10, w - 8, h - 14, YELLOW, "dark"),
                      "cog": lambda ctx, x, y, w, h, t: cog(ctx, x + w / 2, y + h / 2, w * 0.46, BRASS, 10)})
