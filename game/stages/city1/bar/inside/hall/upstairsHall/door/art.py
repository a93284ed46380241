"""The hidden door up close: a wooden panel with a brass strip of five numbered key slots; each
key put in shows standing in its slot."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

PANEL = (0.36, 0.20, 0.12)


def background(c):
    backdrop(c.ctx, c.w, c.h, "wood", PANEL, seed=721)


def door_panel(c, stage):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 3)
    body(ctx, PANEL, 2, 2, c.w - 4, c.h - 4, 1.6)
    for (py, ph) in ((12, 60), (130, 58)):
        rounded(ctx, 14, py, c.w - 28, ph, 3)
        ctx.set_source_rgba(*darker(PANEL, 0.4), 1)
        ctx.set_line_width(1.4)
        ctx.stroke()
    x0, y0, _, _ = stage.box("door")
    _, ky, _, kh = stage.box("key", 1)
    rounded(ctx, 8, ky - y0 - 14, c.w - 16, kh + 28, 3)
    body(ctx, BRASS, 8, ky - y0 - 14, c.w - 16, kh + 28, 1.2)
    for n in range(1, 6):
        kx, ky, kw, kh = stage.box("key", n)
        cx, cy = kx + kw / 2 - x0, ky + kh / 2 - y0
        circle(ctx, cx, cy + 4, 4.5)
        fill(ctx, NIGHT)
        ctx.rectangle(cx - 1.6, cy + 4, 3.2, 9)
        fill(ctx, NIGHT)
        text(ctx, str(n), cx, cy - 9, 10, INK, SANS, True)


def key_in_slot(n):
    def draw(c):
        ctx = c.ctx
        # The key stands out of its slot: bow above, shank into the hole.
        ctx.rectangle(c.cx - 2, c.h * 0.55, 4, c.h * 0.42)
        body(ctx, BRASS, c.cx - 2, c.h * 0.55, 4, c.h * 0.42, 0.6)
        circle(ctx, c.cx, c.h * 0.3, c.w * 0.45)
        body(ctx, lighter(BRASS, 0.1), 0, 0, c.w, c.h * 0.6, 1)
        text(ctx, str(n), c.cx, c.h * 0.3 + 3.5, 9, INK, SANS, True)
    return draw


ART = {"images/background.png": background, "images/door.png": door_panel}
for n in range(1, 6):
    ART[f"images/key{n}.png"] = key_in_slot(n)
