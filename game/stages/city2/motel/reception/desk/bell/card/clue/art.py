from artkit.city2_things import *  # noqa: F401,F403

# The card under the UV torch: the word written on it in ink that glows.


def glowing(ctx, x, y, w, h, thing):
    card(ctx, x, y, w, h, "", (), mix(PURPLE, NIGHT, 0.6), photo=False, stripe=False)
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0.25, 0.0, 0.45, 0.55))
    glow(ctx, x + w / 2, y + h / 2, w * 0.45, PURPLE, 0.5)
    text(ctx, "HANGAR", x + w / 2, y + h * 0.62, 48, lighter(PHOSPHOR, 0.3), SANS, True, max_width=w * 0.85)


ART = stage_art(__file__, surface("wood", lit=False), draw={"clue": glowing})
