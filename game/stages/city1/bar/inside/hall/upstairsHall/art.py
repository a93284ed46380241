"""The upstairs hall: a panelled wall with one panel that is a hidden door, five key slots in a
row across it (a key shows in each slot it has been put in), a flashing arrow over it, and the
poker room's door further along."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

PANEL = (0.36, 0.20, 0.12)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = bar_room(ctx, c.w, c.h, back=(0.1, 0.14, 0.9, 0.70), seed=711, dado=False)
    # Wood panelling along the back wall, the hidden door's panel one among them.
    for k in range(int((x1 - x0) // 80) + 1):
        px = x0 + 10 + k * 80
        if px + 70 > x1:
            break
        rounded(ctx, px, y0 + 50, 70, y1 - y0 - 60, 2)
        body(ctx, PANEL, px, y0 + 50, 70, y1 - y0 - 60, 1)
    hanging_bulb(ctx, 300, 0, 24, 5)
    vignette(ctx, c.w, c.h, 0.55)


def hideaway(c, stage):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 2)
    body(ctx, PANEL, 1, 1, c.w - 2, c.h - 2, 1.4)
    rounded(ctx, 6, 6, c.w - 12, c.h - 12, 2)
    ctx.set_source_rgba(*darker(PANEL, 0.4), 1)
    ctx.set_line_width(1)
    ctx.stroke()
    # A brass strip with five key slots, numbered.
    x0, y0, _, _ = stage.box("hideawayDoor")
    kx, ky, kw, kh = stage.box("key", 1)
    rounded(ctx, 4, ky - y0 - 12, c.w - 8, kh + 22, 2)
    body(ctx, BRASS, 4, ky - y0 - 12, c.w - 8, kh + 22, 1)
    for n in range(1, 6):
        kx, ky, kw, kh = stage.box("key", n)
        cx, cy = kx + kw / 2 - x0, ky + kh / 2 - y0
        circle(ctx, cx, cy + 2, 2.4)
        fill(ctx, NIGHT)
        ctx.rectangle(cx - 0.8, cy + 2, 1.6, 4)
        fill(ctx, NIGHT)
        text(ctx, str(n), cx, cy - 4, 6, INK, SANS, True)


def door_open(c, stage):
    ctx = c.ctx
    door(ctx, 0, 0, c.w, c.h, "open", colour=PANEL, frame=darker(PANEL, 0.3),
         beyond=lambda ctx, x, y, w, h: (ctx.rectangle(x, y, w, h), fill(ctx, (0.10, 0.07, 0.06)),
                                         glow(ctx, x + w / 2, y + h * 0.4, w * 0.6, AMBER, 0.25)))
    # The brass strip the five keys stand in stays across the open way, as a bar of the frame.
    x0, y0, _, _ = stage.box("doorUnlocked")
    _, ky, _, kh = stage.box("key", 1)
    rounded(ctx, 4, ky - y0 - 4, c.w - 8, kh + 8, 2)
    body(ctx, BRASS, 4, ky - y0 - 4, c.w - 8, kh + 8, 1)


def key_in_slot(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.h * 0.3, c.w * 0.42)
    body(ctx, BRASS, 0, 0, c.w, c.h * 0.6, 0.8)
    circle(ctx, c.cx, c.h * 0.3, c.w * 0.15)
    fill(ctx, PANEL)
    ctx.rectangle(c.cx - 1.5, c.h * 0.6, 3, c.h * 0.38)
    body(ctx, BRASS, c.cx - 1.5, c.h * 0.6, 3, c.h * 0.38, 0.6)


def arrow_down(c):
    arrow(c.ctx, c.cx, 2, c.cx, c.h - 2, 5, YELLOW, 2.2)


def poker_door(c):
    ctx = c.ctx
    door(ctx, 0, 0, c.w, c.h, "closed", colour=(0.16, 0.30, 0.20), panels=2)
    plate(ctx, 6, 14, c.w - 12, 14, "POKER", PARCHMENT, INK)


ART = {
    "images/background.png": background,
    "images/hideawayDoor.png": hideaway,
    "images/doorUnlocked.png": door_open,
    "images/arrowFlashing.png": arrow_down,
    "images/pokerDoor.png": poker_door,
}
for n in range(1, 6):
    ART[f"images/key{n}.png"] = key_in_slot
