"""The ring swung open on its hinge: in the hollow behind it lies a blue quarter of the safe's disc."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *
from artkit import icons


def background(c, stage):
    ctx = c.ctx
    tiles(ctx, 0, 0, c.w, c.h, (0.82, 0.86, 0.86), 36, seed=261)
    cx, cy = c.w / 2, c.h / 2
    # The round hollow the ring covered.
    circle(ctx, cx, cy, 128)
    fill(ctx, radial(cx, cy - 30, 150, [(0, (0.22, 0.24, 0.26)), (1, (0.04, 0.04, 0.05))]), preserve=True)
    outline(ctx, 2)
    ctx.new_path()
    bx, by, bw, bh = stage.box("bluePiece")
    # A pale cloth pad the piece rests on, lit from above.
    glow(ctx, bx + bw / 2, by + bh / 2, 110, (1, 1, 0.9), 0.35)
    rounded(ctx, bx - 22, by - 14, bw + 44, bh + 28, 8)
    body(ctx, (0.80, 0.78, 0.70), bx - 22, by - 14, bw + 44, bh + 28, 1.2)
    # The ring itself, swung aside on its hinge at the left and seen edge on.
    ellipse(ctx, cx - 175, cy, 26, 130)
    body(ctx, STEEL_DARK, cx - 201, cy - 130, 52, 260, 1.6)
    ellipse(ctx, cx - 170, cy, 14, 110)
    fill(ctx, (0.22, 0.24, 0.26))
    for hy in (cy - 70, cy + 70):
        rounded(ctx, cx - 140, hy - 8, 16, 16, 2)
        body(ctx, STEEL, cx - 140, hy - 8, 16, 16, 0.8)
    vignette(ctx, c.w, c.h, 0.5)


def blue_piece(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 2, c.cy + 3, c.w * 0.35, c.h * 0.4, 0.4)
    icon(ctx, icons.safe_piece(4), 0, 0, c.w, c.h)


ART = {"images/background.png": background, "images/bluePiece.png": blue_piece}
