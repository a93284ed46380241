"""The power box opened: a terminal strip numbered 1 to 8, and the two wires of the bin's lamp
running to terminals 2 and 5."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    metal(ctx, 0, 0, c.w, c.h, (0.50, 0.51, 0.47))
    ctx.rectangle(200, 80, 300, 200)
    fill(ctx, (0.18, 0.18, 0.20), preserve=True)
    outline(ctx, 2)
    ctx.new_path()
    vignette(ctx, c.w, c.h, 0.55)


def wiring(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    body(ctx, (0.86, 0.86, 0.82), 0, 0, c.w, c.h, 1.2)
    text(ctx, "BIN LAMP", 40, 26, 12, INK, SANS, True)
    lamp(ctx, 40, 62, 12, "dark", kind="bulb", socket=True)
    # Terminal strip along the bottom.
    xs = [20 + k * 31 for k in range(8)]
    ctx.rectangle(8, 108, c.w - 16, 34)
    body(ctx, (0.2, 0.2, 0.22), 8, 108, c.w - 16, 34, 1)
    for k, x in enumerate(xs):
        circle(ctx, x + 8, 118, 5)
        body(ctx, BRASS, x + 3, 113, 10, 10, 0.8)
        text(ctx, str(k + 1), x + 8, 138, 12, WHITE, SANS, True)
    # The lamp's wires: red to 2, blue to 5.
    for (tx, col, dy) in ((xs[1] + 8, RED, 0), (xs[4] + 8, BLUE, 6)):
        ctx.set_line_width(3)
        ctx.set_source_rgba(*col, 1)
        ctx.move_to(40 + (dy and 4), 74)
        ctx.curve_to(40, 96 - dy, tx, 88 + dy, tx, 118)
        ctx.stroke()
    # The other terminals' short stubs go nowhere.
    for k in (0, 2, 3, 5, 6, 7):
        ctx.set_line_width(2)
        ctx.set_source_rgba(0.3, 0.3, 0.3, 1)
        ctx.move_to(xs[k] + 8, 112)
        ctx.line_to(xs[k] + 8, 100)
        ctx.stroke()
    text(ctx, "Lamp on 2 + 5", c.w - 64, 40, 14, INK, SANS, True)


ART = {"images/background.png": background, "images/wiring.png": wiring}
