"""The second-floor landing at the top of the stairs: two more flat doors and the lift, its doors
shut on a dark shaft."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BACK = (0.08, 0.10, 0.92, 0.67)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = landing(ctx, c.w, c.h, BACK, seed=181)
    for k, (dx, n) in enumerate([(150, "2A"), (470, "2B")]):
        flat_door(ctx, dx, y1 - 130, 80, 130, "closed", n, colour=[(0.24, 0.30, 0.22), (0.30, 0.22, 0.30)][k])
    lx, ly, lw, lh = stage.box("lift")
    plate(ctx, lx + lw / 2 - 25, ly - 18, 50, 14, "2", STEEL, INK)
    shadow(ctx, lx + lw / 2, ly + lh + 2, lw * 0.6, 4, 0.35)
    lamp(ctx, c.w * 0.5, y0 + 6, 5, "lit", kind="cage")
    pool_of_light(ctx, c.w * 0.5, y0 + 90, 230, 120, AMBER, 0.16)
    vignette(ctx, c.w, c.h, 0.5)


def lift(c):
    """The lift from across the landing: its frame, display and call plate round the shut doors."""
    ctx = c.ctx
    m = 8
    rounded(ctx, 0, 16, c.w - 20, c.h - 16, 2)
    body(ctx, STEEL_DARK, 0, 16, c.w - 20, c.h - 16, 1.2)
    lift_doors(ctx, m, 16 + m, c.w - 20 - 2 * m, c.h - 16 - m, 0)
    floor_display(ctx, 4, 0, c.w - 28, 13, None)
    call_panel(ctx, c.w - 17, c.h * 0.5, 15, 22)
    call_button(ctx, c.w - 9.5, c.h * 0.5 + 11, 4.5)


ART = {"images/background.png": background, "images/lift.png": lift}
