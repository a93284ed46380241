"""The valves close-up: three hand wheels on a steel plate, each over its number, the feed pipes
above with the order chalked on them."""

from artkit import *

COLOURS = [BLUE, RED, GREEN]


def background(c, stage):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE, seed=71)
    pool_of_light(ctx, c.cx, 60, 320, 200, AMBER, 0.25)
    x0, _, _, _ = stage.box("valve", 1)
    x1, y1, w1, h1 = stage.box("valve", 3)
    metal(ctx, x0 - 30, y1 - 40, x1 + w1 - x0 + 60, h1 + 110, STEEL_DARK, r=6, rivets=True)
    for i in (1, 2, 3):
        cx, cy = stage.centre("valve", i)
        # The spindle the wheel turns on, and its number plate below.
        circle(ctx, cx, cy, 12)
        body(ctx, STEEL, cx - 12, cy - 12, 24, 24, 1)
        rounded(ctx, cx - 16, cy + 44, 32, 24, 3)
        body(ctx, PARCHMENT, cx - 16, cy + 44, 32, 24, 1)
        text(ctx, str(i), cx, cy + 63, 20, INK, SANS, True)
        # Pipes from each valve up into the plate's manifold.
        pipe(ctx, [(cx, cy - 34), (cx, y1 - 40)], 12, RUST, joints=False)
    px, py, pw, ph = stage.box("pipes")
    pipe(ctx, [(stage.centre("valve", 1)[0], py + ph), (stage.centre("valve", 1)[0], py + ph / 2), (c.w + 10, py + ph / 2)],
         14, RUST)
    pipe(ctx, [(stage.centre("valve", 3)[0], py + ph), (stage.centre("valve", 3)[0], py + ph / 2)], 14, RUST)
    vignette(ctx, c.w, c.h, 0.7)


def pipes(c):
    ctx = c.ctx
    # A manifold with a chalked order on a tag tied to it.
    pipe(ctx, [(0, c.h * 0.3), (c.w, c.h * 0.3)], 16, RUST, joints=False)
    pipe(ctx, [(c.w / 2, c.h * 0.3), (c.w / 2, c.h)], 14, RUST, joints=False)
    rounded(ctx, c.w * 0.12, c.h * 0.42, c.w * 0.76, c.h * 0.54, 3)
    body(ctx, PAPER, c.w * 0.12, c.h * 0.42, c.w * 0.76, c.h * 0.54, 1)
    text(ctx, "2 \u2192 3 \u2192 1", c.w / 2, c.h * 0.86, c.h * 0.38, INK, SANS, True, max_width=c.w * 0.68)


def wheel(i):
    def draw(c):
        valve(c.ctx, c.cx, c.cy, c.w / 2 - 2, COLOURS[i - 1])
    return draw


ART = {"images/background.png": background, "images/pipes.png": pipes, "images/valve1.png": wheel(1),
       "images/valve2.png": wheel(2), "images/valve3.png": wheel(3)}
