from artkit.city2_things import *  # noqa: F401,F403

# The marble run on the house wall: a board with a groove the ball rolls along; the cells' numbers
# glow above it only once the glowing ball has run it.

# The ball's way in the track's own units (the room script rolls it along these stretches).
WAY = [(2, 12), (2, 75), (195, 75), (195, 135), (415, 135), (436, 162)]


def track(ctx, x, y, w, h, thing):
    rounded(ctx, x + 8, y + 2, w - 16, h - 4, 6)
    body(ctx, WOOD, x, y, w, h, 1.4)
    noise(ctx, x, y, w, h, 4, 500, WOOD_DARK, 0.2, (0.4, 1.4))
    pts = [(x + px, y + py) for px, py in WAY]
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_line_width(22)
    ctx.set_source_rgba(*WOOD_DARK, 1)
    ctx.stroke_preserve()
    ctx.set_line_width(16)
    ctx.set_source_rgba(0.12, 0.07, 0.04, 1)
    ctx.stroke()


def glowing_numbers(ctx, x, y, w, h, thing):
    """The order the glowing ball showed, lit on the wall above the track."""
    words = str(thing.clue)
    text(ctx, words, x + w / 2, y + h * 0.7, h * 0.55, (0.55, 0.95, 0.85, 0.35), SANS, True, max_width=w)
    text(ctx, words, x + w / 2, y + h * 0.68, h * 0.5, (0.85, 1.0, 0.95), SANS, True, max_width=w)

def wall(ctx, w, h, stage):
    shadow(ctx, w / 2 + 6, h / 2 - 10, 250, 120, 0.5)


ART = stage_art(__file__, surface("wall", colour=(0.50, 0.48, 0.44), extra=wall),
                draw={"track": track, "glowingNumbers": glowing_numbers,
                      "ball": lambda ctx, x, y, w, h, t: sphere(ctx, x + w / 2, y + h / 2, w * 0.4,
                                                                 (0.55, 0.95, 0.85), True)})
