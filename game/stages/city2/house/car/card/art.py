from artkit.city2_things import *  # noqa: F401,F403

# The card from the car, close up: the tray drawn with a marble at each hole and the words under it.

COLOURS = {"top": ("blue", BLUE), "left": ("red", RED), "right": ("yellow", YELLOW), "bottom": ("green", GREEN)}


def the_card(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 8)
    body(ctx, PARCHMENT, x, y, w, h, 1.4)
    cx, cy, d = x + 80, y + h / 2, 42
    rounded(ctx, cx - 62, cy - 62, 124, 124, 10)
    body(ctx, WOOD, cx - 62, cy - 62, 124, 124, 1)
    for where, (dx, dy) in {"top": (0, -d), "left": (-d, 0), "right": (d, 0), "bottom": (0, d)}.items():
        sphere(ctx, cx + dx, cy + dy, 11, COLOURS[where][1])
    lines = [f"{where}: {COLOURS[where][0]}" for where in ("top", "left", "right", "bottom")]
    text(ctx, "The tray", x + 220, y + 40, 20, INK, SERIF, True)
    for i, ln in enumerate(lines):
        text(ctx, ln, x + 220, y + 72 + i * 26, 18, INK, SANS, True, max_width=w - 160)


ART = stage_art(__file__, surface("plastic"), draw={"card": the_card})
