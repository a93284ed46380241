"""The street in front of the bar at night: the bar's front with its sign and lit windows, its
door, and a poster pasted on the wall beside it."""

from artkit import *
from artkit.city_things import *

PAVEMENT = 262


def background(c, stage):
    ctx = c.ctx
    night_street(ctx, c.w, c.h, PAVEMENT / c.h, kerb=300)
    facade(ctx, 0, 0, c.w, 150, (0.36, 0.24, 0.22), rows=2, cols=7, lit={(0, 2), (1, 5)}, seed=401)
    # The bar's front: dark green boards, a sign, two lit windows.
    front = (0.12, 0.24, 0.18)
    ctx.rectangle(120, 112, 460, PAVEMENT - 112)
    body(ctx, front, 120, 112, 460, PAVEMENT - 112, 1.4)
    sign(ctx, 200, 84, 200, 24, "THE CORNER BAR", colour=(0.10, 0.10, 0.12), ink=AMBER)
    glow(ctx, 300, 96, 120, AMBER, 0.2)
    for wx in (270, 430):
        window(ctx, wx, 170, 80, 60, "lit", panes=(3, 2))
        pool_of_light(ctx, wx + 40, PAVEMENT + 8, 60, 8, AMBER, 0.35)
    bx, by, bw, bh = stage.box("bar")
    ctx.rectangle(bx - 6, by - 6, bw + 12, bh + 6)
    body(ctx, darker(front, 0.3), bx - 6, by - 6, bw + 12, bh + 6, 1)
    lamp(ctx, bx + bw / 2, by - 14, 4, "lit", kind="cage")
    street_lamp(ctx, 140, 300, 170)
    vignette(ctx, c.w, c.h, 0.5)


def bar_door(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.45, 0.22, 0.14), window=True, panels=1, sign="OPEN")


def poster_small(c):
    from_ = load_art(__file__.replace("art.py", "poster/art.py"))
    from_.jukebox_poster(c.ctx, 1, 1, c.w - 2, c.h - 2, small=True)


ART = {"images/background.png": background, "images/bar.png": bar_door, "images/poster.png": poster_small}
