from artkit.city2_things import *  # noqa: F401,F403

# The dotted picture close up: a field of scattered dots; the three figures hidden in it show only
# through the cross plate, laid over their place (the reading the script shows then).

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



def reading(ctx, x, y, w, h, thing):
    """The figures as they read through the plate: made of dots, in a row."""
    digits = str(thing.clue).split()
    cell = min(w / (len(digits) * 6), h / 6)
    for i, digit in enumerate(digits):
        ox = x + (w - len(digits) * 6 * cell) / 2 + i * 6 * cell + cell
        oy = y + (h - 5 * cell) / 2 + cell / 2
        for row, line in enumerate(FIGURES[digit]):
            for col, ch in enumerate(line):
                if ch == "#":
                    circle(ctx, ox + col * cell, oy + row * cell, cell * 0.38)
                    fill(ctx, INK)


ART = stage_art(__file__, surface("wall", colour=(0.40, 0.44, 0.50)), hotspots=False,
                draw={"dotPattern": field, "reading": reading, "plate": lambda ctx, x, y, w, h, t: cross_plate(ctx, x, y, w, h)})
