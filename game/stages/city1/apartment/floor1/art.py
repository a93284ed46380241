"""The first-floor landing: the door of flat 1A on the left, the lift in the middle and the stairs
climbing on to the second floor."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BACK = (0.08, 0.10, 0.92, 0.67)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = landing(ctx, c.w, c.h, BACK, seed=161)
    dx, dy, dw, dh = stage.box("doorC")
    ctx.rectangle(dx - 12, y1 - 3, dw + 24, 6)
    body(ctx, (0.50, 0.46, 0.42), dx - 12, y1 - 3, dw + 24, 6, 0.8)
    sx, sy, sw, sh = stage.box("stairs")
    ctx.rectangle(sx - 6, sy - 10, sw + 12, y1 - sy + 10)
    fill(ctx, (0.06, 0.06, 0.07))
    flight_up(ctx, sx, sy + sh - 4, sw, y1 - sy - sh + 4, rail=False)
    arrow_sign(ctx, sx - 4, sy - 30, 52, 14, "2nd floor", "up")
    lift_landing(ctx, stage)
    plate(ctx, stage.box("liftDoors")[0] + 10, y0 + 34, 50, 14, "1", STEEL, INK)
    plant(ctx, dx + dw + 40, y1 - 2, 40)
    ctx.move_to(c.w * 0.42, 0)
    ctx.line_to(c.w * 0.42, y0 + 2)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(1)
    ctx.stroke()
    lamp(ctx, c.w * 0.42, y0 + 6, 5, "lit", kind="cage")
    pool_of_light(ctx, c.w * 0.42, y0 + 90, 230, 120, AMBER, 0.16)
    vignette(ctx, c.w, c.h, 0.5)


def door_c(c):
    flat_door(c.ctx, 0, 0, c.w, c.h, "closed", "1A")


def door_open(c):
    flat_door(c.ctx, 0, 0, c.w, c.h, "open", beyond=flat_beyond)


def stairs(c):
    flight_up(c.ctx, 0, 0, c.w, c.h)


ART = {
    "images/background.png": background,
    "images/doorC.png": door_c,
    "images/doorOpen.png": door_open,
    "images/stairs.png": stairs,
    **lift_set("floor1"),
}
