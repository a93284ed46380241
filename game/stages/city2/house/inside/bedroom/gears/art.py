from artkit.city2_things import *  # noqa: F401,F403

# The TV cupboard's side: the screwed hatch over the gear train.


def hatch(ctx, x, y, w, h, thing):
    panel(ctx, x + 4, y + 4, w - 8, h - 8, STEEL, 6)
    for px, py in [(x + 14, y + 14), (x + w - 14, y + 14), (x + 14, y + h - 14), (x + w - 14, y + h - 14)]:
        circle(ctx, px, py, 5)
        body(ctx, STEEL_DARK, px - 5, py - 5, 10, 10, 0.8)
        ctx.move_to(px - 3.5, py)
        ctx.line_to(px + 3.5, py)
        ctx.set_source_rgba(*NIGHT, 1)
        ctx.set_line_width(1.2)
        ctx.stroke()


ART = stage_art(__file__, surface("wood"), draw={"hatch": hatch})
