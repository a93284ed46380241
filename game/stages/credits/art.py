"""The credits: the menus' harbour at night, dimmed so the roll reads over it, and the game's
title in brass above the roll."""

from pathlib import Path

import cairo

from artkit import *

ROOT = Path(__file__).resolve().parents[3]
HARBOUR = ROOT / "game/images/frontend/background.png"
LOGO = ROOT / "game/images/frontend/title.png"


def picture(ctx, path, x, y, w, h):
    surface = cairo.ImageSurface.create_from_png(str(path))
    with saved(ctx):
        ctx.translate(x, y)
        ctx.scale(w / surface.get_width(), h / surface.get_height())
        ctx.set_source_surface(surface, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_BEST)
        ctx.paint()


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, NIGHT)
    picture(ctx, HARBOUR, 0, 0, c.w, c.h)
    # Darker down the middle, where the roll passes.
    ctx.set_source(linear(0, 0, c.w, 0, [(0, NIGHT, 0.35), (0.3, NIGHT, 0.8), (0.7, NIGHT, 0.8), (1, NIGHT, 0.35)]))
    ctx.paint()


def title(c):
    picture(c.ctx, LOGO, 0, 0, c.w, c.h)


ART = {"images/background.png": background, "images/title.png": title}
