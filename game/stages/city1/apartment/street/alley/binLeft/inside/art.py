"""Inside the bin with the lamp off: too dark to make anything out."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.02, 0.02, 0.03))
    # The bin's rim against the night, and the faintest shapes below.
    ctx.rectangle(0, 0, c.w, 26)
    fill(ctx, (0.08, 0.12, 0.09))
    for k, (x, y, w, h) in enumerate([(200, 190, 140, 90), (380, 210, 120, 70), (290, 250, 100, 50)]):
        ellipse(ctx, x + w / 2, y + h / 2, w / 2, h / 2)
        fill(ctx, (0.05, 0.05, 0.06))
    vignette(ctx, c.w, c.h, 0.8)


ART = {"images/background.png": background}
