from artkit.city2_things import *  # noqa: F401,F403

# Inside the wardrobe: hanging clothes, and a cog on the shelf.


def inside(ctx, w, h, stage):
    ctx.rectangle(120, 20, 460, 320)
    fill(ctx, (0.10, 0.07, 0.05))
    ctx.rectangle(130, 60, 440, 4)
    body(ctx, STEEL, 130, 60, 440, 4, 0.6)
    for i, col in enumerate([(0.3, 0.3, 0.5), (0.5, 0.2, 0.2), (0.25, 0.4, 0.3), (0.45, 0.42, 0.38)]):
        x = 330 + i * 55
        polygon(ctx, [(x, 64), (x + 22, 80), (x + 24, 220), (x - 24, 220), (x - 22, 80)])
        body(ctx, col, x - 24, 64, 48, 156, 1)
    ctx.rectangle(130, 260, 440, 8)
    body(ctx, WOOD, 130, 260, 440, 8, 1)


ART = stage_art(__file__, surface("wood", extra=inside, lit=False),
                draw={"cog2": lambda ctx, x, y, w, h, t: cog(ctx, x + w / 2, y + h / 2, w * 0.46, BRASS, 12)})
