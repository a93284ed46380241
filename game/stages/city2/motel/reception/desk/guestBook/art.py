from artkit.city2_things import *  # noqa: F401,F403

# The guest book open: who came after whom.


def book(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 4)
    body(ctx, (0.20, 0.25, 0.45), x, y, w, h, 1.4)
    for px in (x + 8, x + w / 2 + 2):
        paper(ctx, px, y + 8, w / 2 - 10, h - 16, None, lined=True, size=18, shadow_alpha=0)
    text(ctx, "GUESTS", x + w * 0.27, y + 44, 18, INK, SERIF, True)
    for i, pair in enumerate(["ann > ben", "ben > cat"]):
        text(ctx, pair, x + w * 0.27, y + 90 + i * 40, 24, INK, SERIF, True)
    for i, pair in enumerate(["cat > dan", "dan > ann"]):
        text(ctx, pair, x + w * 0.75, y + 90 + i * 40, 24, INK, SERIF, True)


ART = stage_art(__file__, surface("wood"), draw={"book": book})
