"""The four beer pumps up close, each with its number on the handle's badge; a pulled pump
leans forward with its badge lit; the hatch in the counter's front below them holds a key."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c):
    ctx = c.ctx
    backdrop(ctx, c.w, c.h, "wood", WOOD_DARK, seed=611)
    for sy in (70, 150):
        shelf(ctx, 0, sy, c.w, 6)
        bottles(ctx, 6, sy, c.w - 12, seed=612 + sy, height=(34, 50))
    ctx.rectangle(0, 0, c.w, 200)
    fill(ctx, (0, 0, 0, 0.35))
    counter_front(ctx, -10, 200, c.w + 20, c.h - 200, top=12)
    vignette(ctx, c.w, c.h, 0.5)


def counter(c):
    # The polished top the pumps stand on; the panelled front is the scene's.
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, 12)
    body(ctx, (0.50, 0.28, 0.14), 0, 0, c.w, 12, 1)
    ctx.rectangle(0, 0, c.w, 1.5)
    fill(ctx, (1, 0.9, 0.7, 0.35))


def handle(n, pulled=False):
    return lambda c: beer_pump(c.ctx, 0, 0, c.w, c.h, n, pulled)


ART = {
    "images/background.png": background,
    "images/counter.png": counter,
    "images/hatchDoor.png": lambda c: hatch_closed(c, (0.30, 0.16, 0.10)),
    "images/hatch.png": lambda c: hatch_open(c, colour=(0.30, 0.16, 0.10)),
    "images/key.png": hatch_key,
}
for n in range(1, 5):
    ART[f"images/handle{n}.png"] = handle(n)
    ART[f"images/pump{n}.png"] = handle(n, True)
