"""Behind the hatch: the cabinet open, empty shelves and a tin box."""

from artkit import *


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, (0.40, 0.40, 0.42), seed=531)
    cabinet(ctx, 190, 30, 320, 290, "open", (0.35, 0.25, 0.16), doors=2)
    box(ctx, 300, 180, 100, 60, "open", (0.55, 0.55, 0.6))
    pool_of_light(ctx, c.cx, 100, 220, 160, AMBER, 0.2)
    vignette(ctx, c.w, c.h, 0.7)


ART = {"images/background.png": background}
