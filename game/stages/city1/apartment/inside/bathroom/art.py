"""The flat's bathroom: white tiles, a bath and basin, the mirrored cabinet over the basin, and on
the far wall a ring of six glass panels round a steel boss (lit panels glow blue)."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BACK = (0.08, 0.10, 0.92, 0.74)
PANEL_LIT = (0.45, 0.80, 1.0)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = room(ctx, c.w, c.h, BACK, (0.82, 0.86, 0.86), (0.50, 0.56, 0.60), seed=231,
                          wall_fn=tiled_wall((0.82, 0.86, 0.86), 18),
                          floor_fn=lambda ctx, x, y, w, h: tiles(ctx, x, y, w, h, (0.40, 0.46, 0.52), 24, seed=232))
    # The basin under the cabinet.
    cx, cy, cw, ch = stage.box("cabinet")
    bx, by = cx + cw / 2, cy + ch + 40
    ctx.rectangle(bx - 10, by + 12, 20, y1 - by - 10)
    body(ctx, WHITE, bx - 10, by + 12, 20, y1 - by - 10, 1)
    ellipse(ctx, bx, by + 8, 48, 12)
    body(ctx, WHITE, bx - 48, by - 4, 96, 24, 1.2)
    ellipse(ctx, bx, by + 6, 38, 7)
    fill(ctx, (0.70, 0.76, 0.80))
    ctx.rectangle(bx - 2, by - 10, 4, 12)
    body(ctx, STEEL, bx - 2, by - 10, 4, 12, 0.6)
    # The bath along the right, under the panels.
    ctx.rectangle(x1 - 250, y1 - 56, 250, 56)
    body(ctx, WHITE, x1 - 250, y1 - 56, 250, 56, 1.4)
    ctx.rectangle(x1 - 246, y1 - 56, 242, 6)
    fill(ctx, (0.70, 0.76, 0.80))
    ctx.rectangle(x0 + 10, y0 + 4, 3, 100)
    # The ring's mount and a light over the mirror.
    px, py = stage.centre("circlePuzzle")
    shadow(ctx, px + 4, py + 6, 66, 66, 0.35)
    ctx.rectangle(cx + 10, cy - 10, cw - 20, 6)
    body(ctx, STEEL, cx + 10, cy - 10, cw - 20, 6, 0.8)
    glow(ctx, cx + cw / 2, cy - 8, 60, (1, 1, 0.9), 0.5)
    ctx.rectangle(cx - 20, y1 - 2, 20, 2)
    pool_of_light(ctx, c.w * 0.45, c.h * 0.3, 280, 150, (1, 1, 0.9), 0.15)
    vignette(ctx, c.w, c.h, 0.5)


def cabinet_image(c):
    """A mirrored wall cabinet, shut."""
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 2)
    body(ctx, WHITE, 0, 0, c.w, c.h, 1.2)
    for k in range(2):
        x = 5 + k * (c.w - 10) / 2
        ctx.rectangle(x + 1, 5, (c.w - 10) / 2 - 2, c.h - 10)
        fill(ctx, linear(x, 5, x + 40, c.h, [(0, (0.78, 0.86, 0.90)), (0.5, (0.55, 0.64, 0.70)), (1, (0.70, 0.78, 0.84))]),
             preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
        polygon(ctx, [(x + 6, 8), (x + 16, 8), (x + 4, c.h - 20), (x + 2, c.h - 30)])
        fill(ctx, (1, 1, 1, 0.3))
    for hx in (c.w / 2 - 6, c.w / 2 + 4):
        ctx.rectangle(hx, c.h / 2 - 6, 2, 12)
        fill(ctx, STEEL_DARK)


def ring_positions(stage, image=None):
    pts = []
    for i in range(1, 7):
        cx, cy = stage.centre("slice", i, of=image) if image else stage.centre("slice", i)
        pts.append((cx, cy))
    return pts


def panel(ctx, cx, cy, r, lit, number=None, glow_reach=99):
    """One glass panel of the ring: a round lens, dark or glowing blue."""
    if lit:
        glow(ctx, cx, cy, min(r * 2.0, glow_reach), PANEL_LIT, 0.6)
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4,
                     [(0, lighter(PANEL_LIT, 0.4) if lit else (0.30, 0.34, 0.38)),
                      (1, PANEL_LIT if lit else (0.10, 0.12, 0.15))]), preserve=True)
    outline(ctx, max(1, r * 0.1), STEEL_DARK, 1)
    ctx.new_path()
    if number is not None:
        text(ctx, str(number), cx, cy + r * 0.36, r * 1.0, INK if lit else PARCHMENT, SANS, True)


def circle_puzzle(c, stage):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, c.w * 0.48)
    body(ctx, STEEL_DARK, 0, 0, c.w, c.h, 1.4)
    circle(ctx, c.cx, c.cy, c.w * 0.14)
    body(ctx, STEEL, c.cx - c.w * 0.14, c.cy - c.w * 0.14, c.w * 0.28, c.w * 0.28, 1)
    for cx, cy in ring_positions(stage, "images/circlePuzzle.png"):
        panel(ctx, cx, cy, 11, False)


def slice_lit(c):
    panel(c.ctx, c.cx, c.cy, 11, True, glow_reach=c.w * 0.5)


ART = {
    "images/background.png": background,
    "images/cabinet.png": cabinet_image,
    "images/circlePuzzle.png": circle_puzzle,
}
for _i in range(1, 7):
    ART[f"images/slice{_i}.png"] = slice_lit
