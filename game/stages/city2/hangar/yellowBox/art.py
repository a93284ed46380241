from artkit.city2_things import *  # noqa: F401,F403

# The fuse box: twelve shutters in pairs over numbered flags, and the button that shows the order.


def flag(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 3)
    body(ctx, PARCHMENT, x, y, w, h, 1)
    text(ctx, str(thing.clue), x + w / 2, y + h / 2 + 8, 22, INK, SANS, True)


def shutter(ctx, x, y, w, h, thing):
    k = 1 - thing.t
    if thing.frame in thing.prop.get("seeThrough", []):
        return
    ctx.rectangle(x + 2, y + 2, w - 4, (h - 4) * max(0.08, k))
    body(ctx, STEEL, x, y, w, h, 1.2)


ART = stage_art(__file__, surface("metal", colour=(0.70, 0.60, 0.20)),
                draw={"flag": flag, "shutter": shutter,
                      "buttonArt": lambda ctx, x, y, w, h, t: button(ctx, x + w / 2, y + h / 2, w * 0.36, RED),
                      "button": lambda ctx, x, y, w, h, t: button(ctx, x + w / 2, y + h / 2, w * 0.36, RED, True)})
