from artkit.city2_things import *  # noqa: F401,F403

# The mirror close up: the glass, four arrow buttons under it, each lighting its arrow on the glass.


def glass(ctx, x, y, w, h, thing):
    mirror_thing(ctx, x, y, w, h)


def arrow_on_glass(direction):
    def draw(ctx, x, y, w, h, thing):
        cx, cy = x + w / 2, y + h / 2
        d = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}[direction]
        arrow(ctx, cx - d[0] * 14, cy - d[1] * 14, cx + d[0] * 14, cy + d[1] * 14, 6, lighter(AMBER, 0.3))
    return draw


def press(ctx, x, y, w, h, thing):
    direction = thing.prop.get("direction")
    button(ctx, x + w / 2, y + h / 2, h * 0.4, (0.80, 0.80, 0.78), square=True)
    cx, cy = x + w / 2, y + h / 2
    d = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}[direction]
    arrow(ctx, cx - d[0] * 6, cy - d[1] * 6, cx + d[0] * 7, cy + d[1] * 7, 3, INK)


ART = stage_art(__file__, surface("tiles"),
                draw={"glass": glass, "left": arrow_on_glass("left"), "right": arrow_on_glass("right"),
                      "up": arrow_on_glass("up"), "down": arrow_on_glass("down"), "button": press})
