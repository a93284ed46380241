"""The hole in the floor, seen from above: a wooden box wrapped in a padlocked chain; unlocked,
the chain lies loose beside it."""

from artkit import *


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE_DARK, seed=231, stains=False)
    # The broken edge of the floor round a dark pit.
    hole_in_wall(ctx, c.cx, c.cy + 10, 250, 150, seed=232, inside=(0.03, 0.03, 0.04), rim=CONCRETE_DARK)
    pool_of_light(ctx, c.cx, c.cy, 260, 160, AMBER, 0.18)
    vignette(ctx, c.w, c.h, 0.7)


def wooden_box(c):
    box(c.ctx, 4, 6, c.w - 8, c.h - 10, "closed", WOOD, lid=0.35)


def chained_box(c):
    ctx = c.ctx
    wooden_box(c)
    chain(ctx, [(0, c.h * 0.25), (c.w * 0.5, c.h * 0.62), (c.w, c.h * 0.25)], link=8, width=2)
    chain(ctx, [(c.w * 0.1, c.h * 0.95), (c.w * 0.5, c.h * 0.62), (c.w * 0.9, c.h * 0.95)], link=8, width=2)
    padlock(ctx, c.w * 0.5, c.h * 0.66, 22)


def loose_chain(c):
    chain(c.ctx, [(4, c.h * 0.7), (c.w * 0.3, c.h * 0.35), (c.w * 0.55, c.h * 0.75), (c.w * 0.8, c.h * 0.3),
                  (c.w - 4, c.h * 0.6)], link=8, width=2)
    padlock(c.ctx, c.w - 10, c.h * 0.65, 14, "open")


ART = {"images/background.png": background, "images/chainedBox.png": chained_box, "images/box.png": wooden_box,
       "images/looseChain.png": loose_chain}
