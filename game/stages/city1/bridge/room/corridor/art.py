"""The corridor from the starting room: a short concrete passage to the second room's door, an
empty frame on the wall where a glass plate fits."""

from artkit import *

BACK = (0.30, 0.21, 0.70, 0.72)


def walls(ctx, w, h, seed):
    room(ctx, w, h, back=BACK, wall=CONCRETE, floor=CONCRETE_DARK, seed=seed)
    # A caged lamp over the door and its light on the floor.
    x0, y0, x1, y1 = BACK[0] * w, BACK[1] * h, BACK[2] * w, BACK[3] * h
    pool_of_light(ctx, w / 2, y0 + 40, 180, 90, AMBER, 0.3)
    pool_of_light(ctx, w / 2, y1 + 40, 220, 50, AMBER, 0.2)
    lamp(ctx, w / 2, y0 + 12, 6, "lit", kind="cage", socket=False)
    # Pipes running down the corridor along the ceiling edges.
    pipe(ctx, [(0, 20), (x0 + 6, y0 + 8)], 8, RUST, joints=False)
    pipe(ctx, [(w, 28), (x1 - 6, y0 + 10)], 8, RUST, joints=False)


def background(c, stage):
    ctx = c.ctx
    walls(ctx, c.w, c.h, 121)
    dx, dy, dw, dh = stage.box("door")
    ctx.rectangle(dx - 5, dy - 5, dw + 10, dh + 5)
    body(ctx, CONCRETE_DARK, dx - 5, dy - 5, dw + 10, dh + 5, 1)
    vignette(ctx, c.w, c.h, 0.65)


def door_far(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.40, 0.42, 0.46), window=True, panels=1)


def frame(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 2)
    body(ctx, WOOD_DARK, 1, 1, c.w - 2, c.h - 2, 1)
    ctx.rectangle(6, 6, c.w - 12, c.h - 12)
    fill(ctx, linear(0, 6, 0, c.h - 6, [(0, (0.55, 0.58, 0.62)), (1, (0.40, 0.42, 0.46))]), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    # The old photo in the frame: a bridge at dusk.
    ctx.rectangle(9, 9, c.w - 18, c.h - 18)
    fill(ctx, linear(0, 9, 0, c.h - 9, [(0, (0.35, 0.30, 0.45)), (1, (0.85, 0.55, 0.35))]))
    ctx.move_to(9, c.h * 0.62)
    ctx.curve_to(c.w * 0.35, c.h * 0.3, c.w * 0.65, c.h * 0.3, c.w - 9, c.h * 0.62)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(9, c.h * 0.62, c.w - 18, c.h * 0.38 - 9)
    fill(ctx, (0.12, 0.14, 0.22))


def glass(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 1)
    fill(ctx, (0.80, 0.92, 1.0, 0.35), preserve=True)
    outline(ctx, 1, (0.9, 0.97, 1.0), 0.9)
    ctx.new_path()
    polygon(ctx, [(c.w * 0.2, c.h - 2), (c.w * 0.45, 2), (c.w * 0.55, 2), (c.w * 0.3, c.h - 2)])
    fill(ctx, (1, 1, 1, 0.45))


ART = {"images/background.png": background, "images/door.png": door_far, "images/screen.png": frame,
       "images/glassPlate.png": glass}
