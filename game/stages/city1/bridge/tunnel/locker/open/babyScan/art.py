"""The baby scan, held up: an ultrasound print."""

from artkit import *


def background(c):
    ctx = c.ctx
    metal(ctx, -10, -10, c.w + 20, c.h + 20, (0.36, 0.40, 0.46))
    vignette(ctx, c.w, c.h, 0.7)


def ultrasound(c, weeks=True):
    ctx = c.ctx
    w, h = c.w, c.h
    ctx.rectangle(2, 2, w - 4, h - 4)
    body(ctx, PAPER, 2, 2, w - 4, h - 4, 1)
    ctx.rectangle(w * 0.05, h * 0.05, w * 0.9, h * 0.8)
    fill(ctx, (0.03, 0.03, 0.04))
    polygon(ctx, [(w / 2, h * 0.07), (w * 0.92, h * 0.8), (w * 0.08, h * 0.8)])
    fill(ctx, radial(w / 2, h * 0.2, h * 0.8, [(0, (0.35, 0.35, 0.37)), (1, (0.12, 0.12, 0.13))]))
    noise(ctx, w * 0.1, h * 0.1, w * 0.8, h * 0.7, 421, w * h / 20, WHITE, 0.12, (0.3, 1.0))
    ellipse(ctx, w * 0.5, h * 0.45, w * 0.17, h * 0.13)
    fill(ctx, (0.05, 0.05, 0.06))
    ellipse(ctx, w * 0.46, h * 0.45, w * 0.07, h * 0.06)
    fill(ctx, (0.78, 0.78, 0.8))
    ellipse(ctx, w * 0.55, h * 0.47, w * 0.06, h * 0.04)
    fill(ctx, (0.7, 0.7, 0.72))
    if weeks:
        text(ctx, "12 weeks", w * 0.5, h * 0.95, h * 0.08, INK, SANS, True)
    text(ctx, "CITY HOSPITAL", w * 0.1, h * 0.12, h * 0.05, WHITE, MONO, align="left")


ART = {"images/background.png": background, "images/scan.png": ultrasound}
