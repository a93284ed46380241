"""The hatch's toggle panel: five buttons in a row, each in its bezel (lit when on), and above
them the pattern card showing which must be lit."""

from artkit import *


def background(c):
    ctx = c.ctx
    metal(ctx, -10, -10, c.w + 20, c.h + 20, (0.45, 0.47, 0.50), rivets=False)
    vignette(ctx, c.w, c.h, 0.6)


def panel(c, stage):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, STEEL_DARK, r=6, rivets=True)
    for i in range(1, 6):
        x, y = stage.centre("button", i, of="images/panel.png")
        # The unlit button drawn on the panel: the hotspot above it shows only when lit.
        button(ctx, x, y, 17, (0.85, 0.82, 0.72), lit=False, square=False)
        text(ctx, str(i), x, c.h - 3, 8, PARCHMENT, SANS, True)


def pattern(c, stage):
    ctx = c.ctx
    wanted = stage.definition["data"]["requiredSequence"]
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 4)
    body(ctx, PAPER, 2, 2, c.w - 4, c.h - 4, 1)
    n = len(wanted)
    for i, on in enumerate(wanted):
        x = c.w * (i + 0.5) / n
        if on:
            glow(ctx, x, c.cy, 16, AMBER, 0.6)
            circle(ctx, x, c.cy, 10)
            fill(ctx, AMBER, preserve=True)
        else:
            circle(ctx, x, c.cy, 10)
            fill(ctx, (0.35, 0.35, 0.35), preserve=True)
        outline(ctx, 1)
        ctx.new_path()


def lit_button(c):
    button(c.ctx, c.cx, c.cy, 17, AMBER, lit=True, bezel=False)


ART = {"images/background.png": background, "images/panel.png": panel, "images/pattern.png": pattern,
       **{f"images/button{i}.png": lit_button for i in range(1, 6)}}
