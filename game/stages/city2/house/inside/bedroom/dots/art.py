from artkit.city2_things import *  # noqa: F401,F403

# The dotted picture close up: a field of dots in which three figures, made of dots, stand in a
# row; the cross plate, once laid, can be slid over it.

FIGURES = {"1": ["..#..", ".##..", "..#..", "..#..", ".###."],
           "2": [".###.", "#...#", "..##.", ".#...", "#####"],
           "3": ["####.", "....#", ".###.", "....#", "####."]}


def field(ctx, x, y, w, h, thing):
    ctx.rectangle(x, y, w, h)
    body(ctx, PARCHMENT, x, y, w, h, 1.4)
    r = rng(5)
    for _ in range(260):
        circle(ctx, x + r.uniform(6, w - 6), y + r.uniform(6, h - 6), r.uniform(0.8, 1.6))
        fill(ctx, (*INK, 0.35))
    for i, digit in enumerate(str(thing.clue).split()):
        ox, oy = x + 30 + i * 80, y + 40
        for row, line in enumerate(FIGURES[digit]):
            for col, ch in enumerate(line):
                if ch == "#":
                    circle(ctx, ox + col * 12, oy + row * 15, 4.2)
                    fill(ctx, INK)


ART = stage_art(__file__, surface("wall", colour=(0.40, 0.44, 0.50)), hotspots=False,
                draw={"dotPattern": field, "plate": lambda ctx, x, y, w, h, t: cross_plate(ctx, x, y, w, h)})
