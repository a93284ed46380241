"""The burning drum up close: flames over its rim against the alley's wall; once it is put out,
charcoal lies in the wet ash."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, 290, (0.34, 0.20, 0.18), brick=(40, 16), seed=251)
    ctx.rectangle(0, 290, c.w, 70)
    fill(ctx, (0.14, 0.14, 0.16))
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.02, 0.02, 0.06, 0.4))
    shadow(ctx, 350, 300, 140, 12)
    vignette(ctx, c.w, c.h, 0.6)


def fire_glow(level):
    def draw(c):
        ctx = c.ctx
        glow(ctx, c.cx, c.h * 0.7, c.w * 0.55, AMBER, 0.55 if level == "high" else 0.35)
        flames(ctx, c.cx, c.h * 0.62, c.w * 0.55, c.h * 0.62, seed=261, low=level != "high")
    return draw


def drum(c):
    ctx = c.ctx
    barrel(ctx, 20, 14, c.w - 40, c.h - 16, RUST)
    ellipse(ctx, c.cx, 16, c.w / 2 - 22, 8)
    fill(ctx, (0.12, 0.08, 0.06))


def charcoal(c):
    ctx = c.ctx
    r = rng(262)
    for k in range(14):
        x, y = r.uniform(20, c.w - 20), r.uniform(8, 24)
        with saved(ctx):
            ctx.translate(x, y)
            ctx.rotate(r.uniform(-1, 1))
            rounded(ctx, -10, -5, 20, 10, 3)
            body(ctx, (0.12, 0.12, 0.13), -10, -5, 20, 10, 0.8, amount=0.3)
    smoke(ctx, c.cx, 0, 60, 10, seed=263, alpha=0.2)


ART = {"images/background.png": background, "images/fireGlow-high.png": fire_glow("high"),
       "images/fireGlow-low.png": fire_glow("low"), "images/fire.png": drum, "images/charcoal.png": charcoal}
