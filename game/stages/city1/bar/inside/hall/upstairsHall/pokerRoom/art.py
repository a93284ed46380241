"""The poker room upstairs: a green baize table under a low lamp, chairs round it, a camera in
the corner of the ceiling."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    bar_room(ctx, c.w, c.h, back=(0.1, 0.12, 0.9, 0.62), wall=(0.20, 0.26, 0.22), seed=731)
    x, y, w, h = stage.box("pokerTable")
    light_cone(ctx, x + w / 2, 40, 40, w * 1.2, y + h * 0.4 - 40, AMBER, 0.18)
    ctx.move_to(x + w / 2, 0)
    ctx.line_to(x + w / 2, 30)
    ctx.set_source_rgb(*NIGHT)
    ctx.stroke()
    polygon(ctx, [(x + w / 2 - 30, 44), (x + w / 2 + 30, 44), (x + w / 2 + 16, 28), (x + w / 2 - 16, 28)])
    body(ctx, (0.10, 0.30, 0.18), x + w / 2 - 30, 28, 60, 16, 1)
    # Chairs behind the table and the camera up in the corner.
    for cx in (x + w * 0.25, x + w * 0.75):
        rounded(ctx, cx - 16, y - 30, 32, 40, 3)
        body(ctx, WOOD_DARK, cx - 16, y - 30, 32, 40, 1)
    polygon(ctx, [(600, 50), (630, 44), (634, 58), (604, 64)])
    body(ctx, (0.85, 0.85, 0.82), 600, 44, 34, 20, 1)
    circle(ctx, 603, 58, 3)
    fill(ctx, RED)
    vignette(ctx, c.w, c.h, 0.55)


def poker_table(c):
    ctx = c.ctx
    w, h = c.w, c.h
    ellipse(ctx, w / 2, h * 0.35, w / 2 - 2, h * 0.33)
    body(ctx, (0.34, 0.16, 0.08), 0, 0, w, h * 0.7, 1.4)
    ellipse(ctx, w / 2, h * 0.35, w / 2 - 14, h * 0.25)
    fill(ctx, FELT)
    for k in range(3):
        playing_card(ctx, w / 2 - 30 + k * 22, h * 0.22, 16, 22, "A", "Spades", face_up=False)
    for lx in (w * 0.2, w * 0.8):
        ctx.rectangle(lx - 4, h * 0.62, 8, h * 0.38 - 2)
        body(ctx, (0.26, 0.12, 0.06), lx - 4, h * 0.62, 8, h * 0.38, 0.8)


ART = {"images/background.png": background, "images/pokerTable.png": poker_table}
