"""The van up close, seen from its back corner: the side with its firm's name, the back doors,
the indicator that flashes while the alarm sounds, and the way back to the street."""

from artkit import *
from artkit.city_things import *


def background(c, stage):
    ctx = c.ctx
    night_street(ctx, c.w, c.h, 150 / c.h, kerb=200)
    facade(ctx, 0, 0, c.w, 150, (0.42, 0.34, 0.28), rows=2, cols=6, lit={(0, 4)}, seed=171)
    street_lamp(ctx, 620, 200, 150)
    sx, sy, sw, sh = stage.box("vanSide")
    shadow(ctx, sx + sw * 0.6, sy + sh, sw * 0.7, 10)
    vignette(ctx, c.w, c.h, 0.5)


def van_side_view(c):
    van_side(c.ctx, 1, 1, c.w - 2, c.h - 2, words="FIXIT  PLUMBING & HEAT")


def van_back(c):
    ctx = c.ctx
    # The back of the box body, seen a little from the side: two doors, handles, lamps.
    polygon(ctx, [(0, 0), (c.w, 6), (c.w, c.h - 22), (0, c.h - 16)])
    body(ctx, (0.72, 0.72, 0.68), 0, 0, c.w, c.h, 1.4, vertical=False)
    ctx.move_to(c.w / 2, 4)
    ctx.line_to(c.w / 2, c.h - 19)
    ctx.set_source_rgba(*NIGHT, 0.8)
    ctx.set_line_width(1.4)
    ctx.stroke()
    for hx in (c.w / 2 - 8, c.w / 2 + 4):
        rounded(ctx, hx, c.h * 0.45, 4, 12, 1)
        body(ctx, STEEL_DARK, hx, c.h * 0.45, 4, 12, 0.6)
    for lx in (2, c.w - 10):
        rounded(ctx, lx, c.h - 46, 8, 16, 1)
        body(ctx, darker(RED, 0.2), lx, c.h - 46, 8, 16, 0.6)
    ctx.rectangle(0, c.h - 18, c.w, 8)
    body(ctx, (0.18, 0.18, 0.2), 0, c.h - 18, c.w, 8, 1)
    for wx in (12, c.w - 12):
        ellipse(ctx, wx, c.h - 6, 9, 6)
        fill(ctx, (0.05, 0.05, 0.06))
    text(ctx, "FIXIT", c.w / 2, 30, 13, (0.2, 0.3, 0.6), SANS, True)


def lights(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w * 0.8, AMBER, 0.8)
    ellipse(ctx, c.cx, c.cy, c.w * 0.22, c.h * 0.32)
    fill(ctx, lighter(AMBER, 0.5))


def way_back(c):
    ctx = c.ctx
    rounded(ctx, 4, c.h * 0.3, c.w - 8, c.h * 0.4, 3)
    body(ctx, (0.14, 0.40, 0.24), 4, c.h * 0.3, c.w - 8, c.h * 0.4, 1)
    arrow(ctx, c.w - 10, c.cy, 10, c.cy, 4, WHITE)
    ctx.rectangle(c.cx - 2, c.h * 0.7, 4, c.h * 0.3)
    body(ctx, STEEL_DARK, c.cx - 2, c.h * 0.7, 4, c.h * 0.3, 0.8)
    text(ctx, "STREET", c.cx, c.h * 0.27, 8, PARCHMENT, SANS, True, max_width=c.w - 4)


ART = {"images/background.png": background, "images/vanSide.png": van_side_view, "images/vanBack.png": van_back,
       "images/vanLights.png": lights, "images/street.png": way_back}
