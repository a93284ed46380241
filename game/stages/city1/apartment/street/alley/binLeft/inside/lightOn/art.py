"""Inside the bin in the lamp's light: rubbish, a knotted black bag, and under it a puddle of
bin juice (gone once the cup has taken it)."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, c.h, [(0, (0.18, 0.24, 0.18)), (1, (0.08, 0.10, 0.08))]))
    ctx.rectangle(0, 0, c.w, 22)
    fill(ctx, (0.16, 0.30, 0.20))
    r = rng(241)
    for k in range(26):
        x, y = r.uniform(60, 640), r.uniform(150, 340)
        col = r.choice([PAPER, RED, BLUE, (0.6, 0.5, 0.3), STEEL])
        with saved(ctx):
            ctx.translate(x, y)
            ctx.rotate(r.uniform(-1, 1))
            rounded(ctx, -12, -6, r.uniform(14, 30), r.uniform(8, 16), 2)
            body(ctx, col, -12, -6, 24, 12, 0.8)
    glow(ctx, c.w / 2, 40, 320, AMBER, 0.3)
    vignette(ctx, c.w, c.h, 0.6)


def juice(c):
    ctx = c.ctx
    ellipse(ctx, c.cx, c.cy, c.w / 2 - 2, c.h / 2 - 4)
    fill(ctx, linear(0, 0, c.w, c.h, [(0, (0.55, 0.50, 0.12, 0.95)), (1, (0.35, 0.32, 0.08, 0.95))]), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    ellipse(ctx, c.cx - 12, c.cy - 4, 12, 3)
    fill(ctx, (1, 1, 0.8, 0.35))


def no_juice(c):
    ctx = c.ctx
    ellipse(ctx, c.cx, c.cy, c.w / 2 - 2, c.h / 2 - 4)
    fill(ctx, (0.25, 0.22, 0.08, 0.45))


def black_bag(c):
    ctx = c.ctx
    ctx.move_to(8, c.h - 6)
    ctx.curve_to(0, c.h * 0.3, c.w * 0.3, 6, c.w * 0.5, 10)
    ctx.curve_to(c.w * 0.75, 4, c.w, c.h * 0.35, c.w - 8, c.h - 6)
    ctx.close_path()
    body(ctx, (0.10, 0.10, 0.12), 0, 0, c.w, c.h, 1.2, amount=0.35)
    polygon(ctx, [(c.w * 0.46, 12), (c.w * 0.5, 0), (c.w * 0.56, 12)])
    fill(ctx, (0.16, 0.16, 0.18))
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.set_line_width(1.2)
    ctx.move_to(c.w * 0.3, 22)
    ctx.curve_to(c.w * 0.35, 36, c.w * 0.3, 44, c.w * 0.25, 52)
    ctx.stroke()


ART = {"images/background.png": background, "images/binJuice.png": juice, "images/noBinJuice.png": no_juice,
       "images/binJuiceBag.png": black_bag, "images/bag.png": black_bag}
