from artkit.city2_things import *  # noqa: F401,F403

# The diary open on the table: its page, written in a hand the player can read.


def page(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 4)
    body(ctx, (0.35, 0.12, 0.10), x, y, w, h, 1.4)
    for px in (x + 8, x + w / 2 + 2):
        paper(ctx, px, y + 8, w / 2 - 10, h - 16, None, lined=True, size=18, shadow_alpha=0)
    text(ctx, "Don't forget -", x + w * 0.27, y + 70, 20, INK, SERIF, True)
    text(ctx, "the table box:", x + w * 0.27, y + 104, 20, INK, SERIF, True)
    text(ctx, "3  1  4  2", x + w * 0.75, y + h / 2 + 10, 34, INK, SERIF, True)


ART = stage_art(__file__, surface("wood"), draw={"page": page})
