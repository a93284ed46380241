"""The parcel box standing open: its steel door swung aside, a brown parcel on the shelf inside."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BOX = (0.30, 0.42, 0.50)


def background(c, stage):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, STAIR_PAINT, 131, stains=False)
    x, y, w, h = 190, 40, 320, 290
    metal(ctx, x - 14, y - 14, w + 28, h + 28, BOX, r=4, rivets=True)
    # The box's inside: dark steel walls in perspective, a shelf.
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0.08, 0.10, 0.12))
    polygon(ctx, [(x + 30, y + 24), (x + w - 30, y + 24), (x + w - 30, y + h - 40), (x + 30, y + h - 40)])
    fill(ctx, (0.16, 0.20, 0.24))
    for pts in ([(x, y), (x + 30, y + 24), (x + 30, y + h - 40), (x, y + h)],
                [(x + w, y), (x + w - 30, y + 24), (x + w - 30, y + h - 40), (x + w, y + h)]):
        polygon(ctx, pts)
        fill(ctx, (0.11, 0.14, 0.17))
    polygon(ctx, [(x, y + h), (x + 30, y + h - 40), (x + w - 30, y + h - 40), (x + w, y + h)])
    fill(ctx, (0.20, 0.24, 0.28))
    px, py, pw, ph = stage.box("parcel")
    shadow(ctx, px + pw / 2, py + ph, pw * 0.55, 6, 0.55)
    # The door, swung open to the left, its keypad on the outside seen edge on.
    polygon(ctx, [(x - 14, y - 14), (x - 110, y + 10), (x - 110, y + h - 10), (x - 14, y + h + 14)])
    body(ctx, darker(BOX, 0.15), x - 110, y - 14, 96, h + 28, 1.4)
    glow(ctx, px + pw / 2, y + 30, 160, AMBER, 0.25)
    vignette(ctx, c.w, c.h, 0.55)


def parcel_box(ctx, x, y, w, h, label=True):
    col = (0.66, 0.50, 0.32)
    ctx.rectangle(x, y, w, h)
    body(ctx, col, x, y, w, h, 1.4)
    # Parcel tape across the top and down the front.
    ctx.rectangle(x + w * 0.44, y, w * 0.12, h)
    fill(ctx, (0.82, 0.72, 0.50, 0.8))
    if label:
        rounded(ctx, x + w * 0.06, y + h * 0.2, w * 0.34, h * 0.42, 1)
        body(ctx, PAPER, x + w * 0.06, y + h * 0.2, w * 0.34, h * 0.42, 0.6)
        for k in range(3):
            ctx.rectangle(x + w * 0.09, y + h * (0.3 + k * 0.1), w * 0.26, 1.2)
            fill(ctx, INK)


def parcel(c):
    parcel_box(c.ctx, 2, 2, c.w - 4, c.h - 4)


ART = {"images/background.png": background, "images/parcel.png": parcel}
