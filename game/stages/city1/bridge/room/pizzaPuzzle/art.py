"""The pizza close-up: the pizza in its box, six slices; a pressed slice glows."""

from artkit import *


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, WOOD, 26, seed=91)
    pool_of_light(ctx, c.cx, c.cy, 300, 200, AMBER, 0.25)
    rounded(ctx, c.cx - 135, c.cy - 135, 270, 270, 6)
    body(ctx, (0.82, 0.66, 0.44), c.cx - 135, c.cy - 135, 270, 270, 1.5)
    text(ctx, "PIZZA", c.cx + 175, c.cy + 10, 26, RED, SANS, True, rotate=90)
    vignette(ctx, c.w, c.h, 0.7)


def pizza(c):
    ctx = c.ctx
    cx, cy, r = c.cx, c.cy, c.w / 2 - 2
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx, cy, r, [(0.8, (0.85, 0.55, 0.25)), (1, (0.65, 0.38, 0.16))]), preserve=True)
    outline(ctx, 1.5)
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.85)
    fill(ctx, radial(cx, cy, r, [(0, (0.98, 0.85, 0.45)), (1, (0.92, 0.70, 0.30))]))
    rr = rng(92)
    for _ in range(14):
        a = rr.uniform(0, 2 * math.pi)
        d = rr.uniform(0.2, 0.75) * r
        circle(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d, 5)
        fill(ctx, (0.72, 0.18, 0.12))
    # Six cuts between the slices (slices sit at 0, 60, ... degrees from the top).
    ctx.set_source_rgba(*darker((0.92, 0.70, 0.30), 0.45), 1)
    ctx.set_line_width(2)
    for k in range(6):
        a = math.radians(30 + 60 * k - 90)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * r * 0.92, cy + math.sin(a) * r * 0.92)
    ctx.stroke()


def slice_pressed(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w / 2, AMBER, 0.7)
    circle(ctx, c.cx, c.cy, c.w * 0.36)
    ctx.set_source_rgba(*lighter(AMBER, 0.4), 1)
    ctx.set_line_width(3)
    ctx.stroke()


ART = {"images/background.png": background, "images/pizzaBase.png": pizza, "images/slicePressed.png": slice_pressed}
