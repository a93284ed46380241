"""The open toolbox: trays of screws and a spanner, and the paint scraper lying on top."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    metal(ctx, 0, 0, c.w, c.h, (0.30, 0.30, 0.30))
    vignette(ctx, c.w, c.h, 0.6)


def inside(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 6)
    body(ctx, (0.70, 0.16, 0.14), 0, 0, c.w, c.h, 1.5)
    rounded(ctx, 10, 10, c.w - 20, c.h - 20, 4)
    fill(ctx, (0.06, 0.05, 0.05))
    for k in range(3):
        rounded(ctx, 18 + k * 80, 18, 70, 36, 3)
        body(ctx, STEEL_DARK, 18 + k * 80, 18, 70, 36, 1)
        noise(ctx, 22 + k * 80, 22, 62, 28, 200 + k, 30, STEEL, 0.9, (0.8, 1.8))
    # A spanner across the bottom.
    ctx.set_line_width(6)
    ctx.set_source_rgba(*STEEL, 1)
    ctx.move_to(30, c.h - 30)
    ctx.line_to(140, c.h - 40)
    ctx.stroke()
    circle(ctx, 26, c.h - 30, 8)
    body(ctx, STEEL, 18, c.h - 38, 16, 16, 1)


def scraper(c):
    ctx = c.ctx
    rounded(ctx, 0, c.h * 0.3, c.w * 0.5, c.h * 0.4, 4)
    body(ctx, (0.9, 0.75, 0.2), 0, c.h * 0.3, c.w * 0.5, c.h * 0.4, 1)
    polygon(ctx, [(c.w * 0.5, c.h * 0.38), (c.w * 0.62, c.h * 0.38), (c.w * 0.62, c.h * 0.62), (c.w * 0.5, c.h * 0.62)])
    body(ctx, STEEL_DARK, c.w * 0.5, c.h * 0.38, c.w * 0.12, c.h * 0.24, 0.8)
    polygon(ctx, [(c.w * 0.62, c.h * 0.3), (c.w - 2, c.h * 0.08), (c.w - 2, c.h * 0.92), (c.w * 0.62, c.h * 0.7)])
    body(ctx, STEEL, c.w * 0.62, c.h * 0.08, c.w * 0.38, c.h * 0.84, 1)


ART = {"images/background.png": background, "images/toolboxInside.png": inside, "images/scraper.png": scraper}
