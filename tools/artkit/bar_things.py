"""Drawings the bar is made of, on top of the kit and the city's things: the bar's rooms, the
television and its camera feeds, the sliding wall, beer pumps, pool balls, the jukebox's bulbs,
the quiz machine, the panel door upstairs and the phone's screens. Import beside the kit:

    from artkit import *
    from artkit.city_things import *
    from artkit.bar_things import *
"""

import math

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .city_things import *  # noqa: F401,F403

BAR_WALL = (0.34, 0.16, 0.14)
BAR_GREEN = (0.12, 0.24, 0.18)
CELLAR_BRICK = (0.36, 0.26, 0.22)
CCTV_INK = (0.70, 0.95, 0.75)
CCTV_DARK = (0.05, 0.10, 0.07)


# Rooms ---------------------------------------------------------------------------------------------

def bar_room(ctx, w, h, back=(0.08, 0.12, 0.92, 0.70), wall=BAR_WALL, floor=BAR_WOOD, seed=501, dado=True):
    """A room of the bar: striped wallpaper over a dark wood dado, floorboards, a low ceiling.
    Returns the back wall's box."""
    box_ = room(ctx, w, h, back=back, wall=wall, floor=floor, wall_fn=wallpaper(wall), floor_fn=floorboards(floor),
                seed=seed)
    x0, y0, x1, y1 = box_
    if dado:
        dh = (y1 - y0) * 0.3
        ctx.rectangle(x0, y1 - dh, x1 - x0, dh)
        body(ctx, darker(WOOD_DARK, 0.3), x0, y1 - dh, x1 - x0, dh, 0.8)
        ctx.rectangle(x0, y1 - dh - 3, x1 - x0, 4)
        body(ctx, darker(WOOD, 0.1), x0, y1 - dh - 3, x1 - x0, 4, 0.6)
    return box_


def cellar_room(ctx, w, h, back=(0.1, 0.14, 0.9, 0.72), seed=511):
    """The bar's cellar: old brick walls, a flagstone floor and a bare bulb."""
    box_ = room(ctx, w, h, back=back, wall=CELLAR_BRICK, floor=(0.26, 0.25, 0.24), wall_fn=bricked(CELLAR_BRICK),
                seed=seed)
    return box_


def hanging_bulb(ctx, cx, top, drop, r=5):
    ctx.move_to(cx, top)
    ctx.line_to(cx, top + drop)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.set_line_width(1)
    ctx.stroke()
    lamp(ctx, cx, top + drop + r * 1.6, r, "lit", AMBER)


def bottles(ctx, x, y, w, seed=521, height=(18, 28)):
    """A shelf's row of bottles standing on y."""
    r = rng(seed)
    xx = x
    while xx < x + w - 8:
        bw = r.uniform(6, 9)
        bh = r.uniform(*height)
        col = r.choice([(0.20, 0.45, 0.22), (0.45, 0.25, 0.10), (0.70, 0.70, 0.72), (0.35, 0.12, 0.16),
                        (0.80, 0.62, 0.30)])
        rounded(ctx, xx, y - bh, bw, bh * 0.7 + 1, 2)
        body(ctx, col, xx, y - bh * 0.7, bw, bh * 0.7, 0.6)
        ctx.rectangle(xx + bw * 0.33, y - bh, bw * 0.34, bh * 0.32)
        body(ctx, col, xx + bw * 0.33, y - bh, bw * 0.34, bh * 0.32, 0.5)
        ctx.rectangle(xx + 1, y - bh * 0.45, bw - 2, bh * 0.18)
        fill(ctx, (0.92, 0.88, 0.76, 0.8))
        xx += bw + r.uniform(1, 4)


def shelf(ctx, x, y, w, depth=5, colour=WOOD_DARK):
    ctx.rectangle(x, y, w, depth)
    body(ctx, colour, x, y, w, depth, 0.8)


def framed_picture(ctx, x, y, w, h, seed=531):
    """A small framed print on a wall: a dim landscape."""
    ctx.rectangle(x, y, w, h)
    body(ctx, BRASS, x, y, w, h, 1)
    ctx.rectangle(x + 3, y + 3, w - 6, h - 6)
    fill(ctx, linear(0, y, 0, y + h, [(0, (0.35, 0.45, 0.55)), (0.6, (0.55, 0.50, 0.40)), (1, (0.25, 0.30, 0.18))]))
    r = rng(seed)
    polygon(ctx, [(x + 3, y + h * 0.7), (x + w * 0.35, y + h * r.uniform(0.35, 0.5)), (x + w * 0.6, y + h * 0.62),
                  (x + w * 0.8, y + h * 0.45), (x + w - 3, y + h * 0.68), (x + w - 3, y + h - 3), (x + 3, y + h - 3)])
    fill(ctx, (0.22, 0.28, 0.16, 0.9))


# The counter's things ------------------------------------------------------------------------------

def counter_front(ctx, x, y, w, h, top=8):
    """The bar counter seen from the room: a polished top and panelled front."""
    ctx.rectangle(x, y + top, w, h - top)
    body(ctx, (0.36, 0.18, 0.10), x, y + top, w, h - top, 1.2)
    n = max(1, int(w // 60))
    for k in range(n):
        px = x + 6 + k * (w - 12) / n
        rounded(ctx, px, y + top + 6, (w - 12) / n - 6, h - top - 12, 2)
        ctx.set_source_rgba(*darker((0.36, 0.18, 0.10), 0.4), 0.9)
        ctx.set_line_width(1)
        ctx.stroke()
    ctx.rectangle(x - 3, y, w + 6, top)
    body(ctx, (0.50, 0.28, 0.14), x - 3, y, w + 6, top, 1)
    ctx.rectangle(x - 3, y, w + 6, 1.5)
    fill(ctx, (1, 0.9, 0.7, 0.35))


def beer_pump(ctx, x, y, w, h, number, pulled=False):
    """One beer pump on the counter: the tall handle with its round number badge, the chrome
    body and spout. Pulled, its badge glows and the spout pours."""
    cx = x + w / 2
    base_y = y + h
    # Chrome body and spout.
    bw = w * 0.5
    rounded(ctx, cx - bw / 2, base_y - h * 0.22, bw, h * 0.22, 3)
    body(ctx, STEEL, cx - bw / 2, base_y - h * 0.22, bw, h * 0.22, 1, vertical=False)
    ctx.rectangle(cx + bw * 0.2, base_y - h * 0.16, w * 0.28, 4)
    body(ctx, STEEL, cx + bw * 0.2, base_y - h * 0.16, w * 0.28, 4, 0.6)
    ctx.rectangle(cx + bw * 0.2 + w * 0.24, base_y - h * 0.16, 4, 9)
    body(ctx, STEEL, cx + bw * 0.2 + w * 0.24, base_y - h * 0.16, 4, 9, 0.6)
    if pulled:
        sx = cx + bw * 0.2 + w * 0.24 + 2
        ctx.rectangle(sx - 1, base_y - h * 0.16 + 9, 2, h * 0.16 - 9)
        fill(ctx, (0.95, 0.75, 0.30, 0.9))
    # The handle: a tall wooden grip rising from the body.
    hx, hy0, hy1 = cx, base_y - h * 0.22, y + h * 0.06
    lean = 0
    hw = w * 0.3
    polygon(ctx, [(hx - hw * 0.35, hy0), (hx + hw * 0.35, hy0), (hx + hw * 0.5 + lean, hy1 + h * 0.05),
                  (hx - hw * 0.5 + lean, hy1 + h * 0.05)])
    body(ctx, (0.30, 0.14, 0.08), hx - hw / 2, hy1, hw, hy0 - hy1, 1.2, vertical=False)
    rounded(ctx, hx - hw * 0.55 + lean, hy1, hw * 1.1, h * 0.08, 3)
    body(ctx, BRASS, hx - hw * 0.55, hy1, hw * 1.1, h * 0.08, 1)
    # The badge with its number, big enough to read from the room.
    by = y + h * 0.42
    r = w * 0.36
    if pulled:
        glow(ctx, hx + lean * 0.6, by, r * 2.4, AMBER, 0.6)
    circle(ctx, hx + lean * 0.6, by, r)
    fill(ctx, radial(hx + lean * 0.6 - r * 0.3, by - r * 0.3, r * 1.3,
                     [(0, lighter(AMBER if pulled else PARCHMENT, 0.3)), (1, AMBER if pulled else PARCHMENT)]),
         preserve=True)
    outline(ctx, 1.2, BRASS)
    ctx.new_path()
    text(ctx, str(number), hx + lean * 0.6, by + r * 0.5, r * 1.35, INK, SERIF, True)


def pool_ball(ctx, cx, cy, r, number, colour):
    """A numbered pool ball: its colour, the white disc and the number on it."""
    shadow(ctx, cx + r * 0.2, cy + r * 0.9, r * 0.9, r * 0.3, 0.5)
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx - r * 0.35, cy - r * 0.4, r * 1.5, [(0, lighter(colour, 0.5)), (0.5, colour),
                                                           (1, darker(colour, 0.5))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.52)
    fill(ctx, (0.97, 0.96, 0.92))
    text(ctx, str(number), cx, cy + r * 0.25, r * 0.7, INK, SANS, True)
    circle(ctx, cx - r * 0.4, cy - r * 0.45, r * 0.16)
    fill(ctx, (1, 1, 1, 0.6))


BALL_COLOURS = {1: (0.92, 0.76, 0.12), 2: (0.16, 0.30, 0.72), 3: (0.80, 0.14, 0.12), 4: (0.42, 0.16, 0.55),
                5: (0.90, 0.45, 0.10), 6: (0.10, 0.48, 0.22), 7: (0.50, 0.14, 0.10), 8: (0.06, 0.06, 0.06)}


def pool_table_top(ctx, x, y, w, h, rail=None):
    """A pool table seen from above: wooden rails, green cloth, six pockets."""
    rail = rail or min(w, h) * 0.1
    rounded(ctx, x, y, w, h, rail * 0.6)
    body(ctx, (0.34, 0.16, 0.08), x, y, w, h, 1.4)
    ctx.rectangle(x + rail, y + rail, w - 2 * rail, h - 2 * rail)
    fill(ctx, radial(x + w * 0.45, y + h * 0.4, max(w, h) * 0.7, [(0, lighter(FELT, 0.15)), (1, darker(FELT, 0.3))]))
    noise(ctx, x + rail, y + rail, w - 2 * rail, h - 2 * rail, 541, w * h / 80, BLACK, 0.06, (0.4, 1.2))
    for px in (x + rail, x + w / 2, x + w - rail):
        for py in (y + rail, y + h - rail):
            circle(ctx, px, py, rail * 0.55)
            fill(ctx, (0.02, 0.02, 0.02))
    for k in range(1, 4):
        for xx in (x + w * k / 4,):
            for yy in (y + rail * 0.5, y + h - rail * 0.5):
                circle(ctx, xx, yy, 1.3)
                fill(ctx, PARCHMENT)


def pool_table_side(ctx, x, y, w, h):
    """A pool table seen from the room: the cloth in perspective, the rail and the legs."""
    top = h * 0.55
    polygon(ctx, [(x + w * 0.1, y), (x + w * 0.9, y), (x + w, y + top), (x, y + top)])
    body(ctx, (0.34, 0.16, 0.08), x, y, w, top, 1.2)
    polygon(ctx, [(x + w * 0.13, y + 3), (x + w * 0.87, y + 3), (x + w - 6, y + top - 4), (x + 6, y + top - 4)])
    fill(ctx, linear(0, y, 0, y + top, [(0, darker(FELT, 0.2)), (1, lighter(FELT, 0.1))]))
    ctx.rectangle(x, y + top, w, h * 0.16)
    body(ctx, (0.30, 0.14, 0.07), x, y + top, w, h * 0.16, 1)
    for lx in (x + w * 0.05, x + w * 0.9):
        ctx.rectangle(lx, y + top + h * 0.16, w * 0.05, h - top - h * 0.16)
        body(ctx, (0.26, 0.12, 0.06), lx, y + top, w * 0.05, h - top, 0.8)


# Keys and hatches ----------------------------------------------------------------------------------

def hatch_key(c, tag=None):
    """The key lying in an open hatch, filling its picture so it is seen at once."""
    small_key(c.ctx, c.cx, c.cy, c.w * 0.86, angle=-12, colour=BRASS, tag=tag)


def hatch_closed(c, colour=STEEL_DARK):
    hatch(c.ctx, 1, 1, c.w - 2, c.h - 2, "closed", colour)


def hatch_open(c, lit=True, colour=STEEL_DARK):
    """An open hatch: the door swung down below a lit recess."""
    ctx = c.ctx
    h = (c.h - 2) / 1.22
    hatch(ctx, 1 + c.w * 0.05, 1, c.w * 0.9 - 2, h, "open", colour, lit=lit)


# Bulbs -------------------------------------------------------------------------------------------------

def jukebox_bulb(ctx, cx, cy, r, on):
    """A jukebox light: lit amber with its glow, or unlit nearly black in its chrome ring."""
    if on:
        glow(ctx, cx, cy, r * 1.45, AMBER, 0.7)
        circle(ctx, cx, cy, r * 1.3)
        body(ctx, STEEL_DARK, cx - r, cy - r, 2 * r, 2 * r, 1)
        circle(ctx, cx, cy, r)
        fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, (1.0, 0.95, 0.7)), (1, AMBER)]), preserve=True)
        outline(ctx, max(0.5, r * 0.12))
        ctx.new_path()
        return
    circle(ctx, cx, cy, r * 1.3)
    body(ctx, STEEL_DARK, cx - r, cy - r, 2 * r, 2 * r, 1)
    circle(ctx, cx, cy, r)
    fill(ctx, (0.10, 0.08, 0.10), preserve=True)
    outline(ctx, max(0.5, r * 0.12))
    ctx.new_path()


def jukebox_front(ctx, x, y, w, h, lit=True):
    """A jukebox standing: arched top with its coloured glass, the record window, the grille."""
    rounded(ctx, x, y + w * 0.3, w, h - w * 0.3, 3)
    body(ctx, (0.40, 0.14, 0.10), x, y, w, h, 1.2)
    ctx.arc(x + w / 2, y + w * 0.5, w / 2, math.pi, 0)
    ctx.close_path()
    body(ctx, (0.45, 0.18, 0.12), x, y, w, w * 0.5, 1.2)
    ctx.arc(x + w / 2, y + w * 0.52, w * 0.38, math.pi, 0)
    ctx.close_path()
    fill(ctx, linear(x, 0, x + w, 0, [(0, (0.95, 0.45, 0.20)), (0.5, (0.98, 0.85, 0.35)), (1, (0.60, 0.25, 0.75))]))
    ctx.rectangle(x + w * 0.15, y + h * 0.36, w * 0.7, h * 0.2)
    fill(ctx, (0.08, 0.06, 0.08), preserve=True)
    outline(ctx, 0.8, BRASS)
    ctx.new_path()
    circle(ctx, x + w / 2, y + h * 0.46, w * 0.22)
    fill(ctx, (0.02, 0.02, 0.02))
    circle(ctx, x + w / 2, y + h * 0.46, w * 0.07)
    fill(ctx, RED)
    for k in range(5):
        ctx.rectangle(x + w * 0.2, y + h * (0.64 + k * 0.06), w * 0.6, h * 0.025)
        fill(ctx, BRASS)
    for k in range(4):
        circle(ctx, x + w * (0.2 + k * 0.2), y + h * 0.6, w * 0.04)
        fill(ctx, [AMBER, GREEN, RED, BLUE][k])


# Television and its feeds --------------------------------------------------------------------------------

FEED_NAMES = {"outside": "CAM 1  STREET", "poker": "CAM 2  POKER ROOM", "hall": "CAM 3  HALL",
              "cellar": "CAM 4  CELLAR"}


def _feed_overlay(ctx, x, y, w, h, name):
    ctx.rectangle(x, y, w, h)
    fill(ctx, radial(x + w / 2, y + h / 2, w * 0.7, [(0, BLACK, 0.0), (1, BLACK, 0.45)]))
    for yy in range(int(y), int(y + h), 2):
        ctx.rectangle(x, yy, w, 0.6)
        fill(ctx, (0, 0, 0, 0.18))
    ctx.rectangle(x, y, w, h * 0.13)
    fill(ctx, (0, 0, 0, 0.55))
    text(ctx, name, x + w * 0.04, y + h * 0.1, h * 0.085, CCTV_INK, MONO, True, align="left", max_width=w * 0.62)
    circle(ctx, x + w * 0.9, y + h * 0.065, h * 0.03)
    fill(ctx, RED)
    text(ctx, "REC", x + w * 0.86, y + h * 0.1, h * 0.07, CCTV_INK, MONO, True, align="right")
    text(ctx, "03:14:07", x + w * 0.96, y + h * 0.95, h * 0.075, CCTV_INK, MONO, True, align="right")


def _mono(c, t=0.0):
    """A scene colour as the green night camera sees it."""
    g = sum(c) / 3
    return (g * 0.55 + t, g * 0.95 + t, g * 0.6 + t)


def feed_outside(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, _mono((0.20, 0.20, 0.24)))
    ctx.rectangle(x, y + h * 0.72, w, h * 0.28)
    fill(ctx, _mono((0.32, 0.32, 0.34)))
    ctx.rectangle(x + w * 0.15, y + h * 0.2, w * 0.7, h * 0.52)
    body(ctx, _mono(BAR_GREEN, 0.05), x + w * 0.15, y + h * 0.2, w * 0.7, h * 0.52, 1)
    for wx in (0.22, 0.64):
        ctx.rectangle(x + w * wx, y + h * 0.34, w * 0.14, h * 0.2)
        fill(ctx, _mono((0.9, 0.8, 0.5)))
    ctx.rectangle(x + w * 0.44, y + h * 0.36, w * 0.12, h * 0.36)
    body(ctx, _mono((0.45, 0.22, 0.14)), x + w * 0.44, y + h * 0.36, w * 0.12, h * 0.36, 1)
    rounded(ctx, x + w * 0.3, y + h * 0.22, w * 0.4, h * 0.08, 1)
    fill(ctx, _mono((0.1, 0.1, 0.12)))
    text(ctx, "THE CORNER BAR", x + w * 0.5, y + h * 0.285, h * 0.06, _mono((0.98, 0.72, 0.26)), SANS, True,
         max_width=w * 0.38)
    ctx.rectangle(x + w * 0.06, y + h * 0.3, 3, h * 0.5)
    fill(ctx, _mono((0.2, 0.2, 0.2)))


def feed_poker(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, _mono((0.30, 0.16, 0.14)))
    ellipse(ctx, x + w / 2, y + h * 0.58, w * 0.34, h * 0.26)
    fill(ctx, _mono((0.34, 0.16, 0.08), 0.02))
    ellipse(ctx, x + w / 2, y + h * 0.58, w * 0.3, h * 0.21)
    fill(ctx, _mono(FELT, 0.08))
    for k in range(3):
        ctx.rectangle(x + w * (0.40 + k * 0.08), y + h * 0.52, w * 0.05, h * 0.1)
        fill(ctx, _mono((0.95, 0.95, 0.95)))
    for (px, py) in ((0.14, 0.56), (0.86, 0.56), (0.5, 0.9)):
        ellipse(ctx, x + w * px, y + h * py, w * 0.05, h * 0.07)
        fill(ctx, _mono((0.2, 0.1, 0.06)))
    ctx.rectangle(x + w * 0.42, y + h * 0.15, w * 0.16, h * 0.12)
    fill(ctx, _mono((0.7, 0.7, 0.6)))


def feed_hall(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, _mono((0.30, 0.16, 0.14)))
    polygon(ctx, [(x, y + h), (x + w * 0.3, y + h * 0.7), (x + w * 0.7, y + h * 0.7), (x + w, y + h)])
    fill(ctx, _mono(BAR_WOOD, 0.03))
    ctx.rectangle(x + w * 0.3, y + h * 0.22, w * 0.4, h * 0.48)
    fill(ctx, _mono((0.40, 0.24, 0.20)))
    for dx, dw in ((0.12, 0.1), (0.76, 0.1)):
        polygon(ctx, [(x + w * dx, y + h * 0.2), (x + w * (dx + dw), y + h * 0.25), (x + w * (dx + dw), y + h * 0.78),
                      (x + w * dx, y + h * 0.86)])
        fill(ctx, _mono((0.45, 0.30, 0.20), 0.04))
    for k in range(5):
        ctx.rectangle(x + w * 0.36, y + h * (0.62 - k * 0.08), w * 0.18, h * 0.04)
        fill(ctx, _mono((0.55, 0.40, 0.28)))
    ctx.rectangle(x + w * 0.58, y + h * 0.36, w * 0.08, h * 0.34)
    fill(ctx, _mono((0.35, 0.2, 0.12), 0.05))


def sliding_wall(ctx, x, y, w, h, t, mono=False):
    """The cellar's back room wall with the sliding section: t = 0 stands it on the left, 1 on the
    right; the opening it leaves shows the dark passage behind."""
    col = (lambda c, k=0.0: _mono(c, k)) if mono else (lambda c, k=0.0: lighter(c, k) if k else c)
    ctx.rectangle(x, y, w, h)
    fill(ctx, col((0.04, 0.03, 0.03)))
    # The passage behind: a dim way further in.
    ctx.rectangle(x + w * 0.2, y + h * 0.2, w * 0.6, h * 0.7)
    fill(ctx, col((0.10, 0.08, 0.07)))
    # Rails along the top and bottom.
    for ry in (y + 2, y + h - 6):
        ctx.rectangle(x, ry, w, 4)
        fill(ctx, col(STEEL_DARK))
    pw = w * 0.5
    px = x + t * (w - pw)
    ctx.rectangle(px, y + 4, pw, h - 8)
    panel_colour = (0.42, 0.30, 0.22)
    if mono:
        fill(ctx, col(panel_colour, 0.06))
    else:
        body(ctx, panel_colour, px, y + 4, pw, h - 8, 1.4, vertical=False)
        for k in range(1, 6):
            ctx.rectangle(px + 2, y + 4 + k * (h - 8) / 6, pw - 4, 1.2)
            fill(ctx, (0, 0, 0, 0.35))
    ctx.rectangle(px, y + 4, pw, h - 8)
    outline(ctx, 1.4)
    ctx.new_path()
    for wx in (px + pw * 0.2, px + pw * 0.8):
        circle(ctx, wx, y + 4, 3)
        fill(ctx, col(STEEL))
    # The handle's groove.
    ctx.rectangle(px + (pw - 8 if t < 0.5 else 4), y + h * 0.45, 4, h * 0.12)
    fill(ctx, col((0.05, 0.05, 0.05)))


def feed_cellar(t):
    def paint(ctx, x, y, w, h):
        ctx.rectangle(x, y, w, h)
        fill(ctx, _mono(CELLAR_BRICK))
        sliding_wall(ctx, x + w * 0.15, y + h * 0.18, w * 0.7, h * 0.7, t, mono=True)
        ctx.rectangle(x, y + h * 0.88, w, h * 0.12)
        fill(ctx, _mono((0.3, 0.3, 0.3)))
    return paint


FEEDS = {"outside": feed_outside, "poker": feed_poker, "hall": feed_hall}


def feed(c, name, paint=None):
    ctx = c.ctx
    (paint or FEEDS[name])(ctx, 0, 0, c.w, c.h)
    _feed_overlay(ctx, 0, 0, c.w, c.h, FEED_NAMES[name])


def tv_set(ctx, x, y, w, h, screen_box=None, state="off"):
    """The bar's wall television: a dark cabinet round a screen that fills its middle."""
    rounded(ctx, x, y, w, h, 6)
    body(ctx, (0.14, 0.14, 0.16), x, y, w, h, 1.4)
    sx, sy, sw, sh = screen_box or (x + 10, y + 10, w - 20, h - 20)
    rounded(ctx, sx - 2, sy - 2, sw + 4, sh + 4, 4)
    fill(ctx, (0.04, 0.04, 0.05))
    if state:
        screen(ctx, sx, sy, sw, sh, state, r=3)
    circle(ctx, x + w - 6, y + h - 5, 1.6)
    fill(ctx, RED)


def channel_button(c):
    """The channel button on its box beside the television: a round press with an arrow."""
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 4)
    body(ctx, (0.18, 0.18, 0.20), 1, 1, c.w - 2, c.h - 2, 1.2)
    button(ctx, c.cx, c.cy - c.h * 0.06, c.w * 0.3, (0.85, 0.25, 0.20), bezel=True)
    polygon(ctx, [(c.cx - c.w * 0.12, c.cy), (c.cx + c.w * 0.12, c.cy), (c.cx, c.cy - c.h * 0.18)])
    fill(ctx, PARCHMENT)
    text(ctx, "CH", c.cx, c.h - 3, c.h * 0.2, PARCHMENT, SANS, True)


def static_frame(c, frame):
    screen(c.ctx, 0, 0, c.w, c.h, "static" if frame == 1 else "static2", r=3)


def tv_wall(c, with_tv=True):
    """The wall behind the bar with the television hung on it and a shelf of bottles below."""
    ctx = c.ctx
    backdrop(ctx, c.w, c.h, "wall", BAR_WALL, seed=561)
    wallpaper(BAR_WALL)(ctx, 0, 0, c.w, c.h)
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0, 0, 0, 0.25))
    shelf(ctx, 90, 262, 520, 7)
    bottles(ctx, 100, 262, 500, seed=562, height=(26, 40))
    # The bracket the set hangs on, and the cable box under the channel button.
    ctx.rectangle(335, 60, 30, 16)
    body(ctx, STEEL_DARK, 335, 60, 30, 16, 1)
    rounded(ctx, 472, 198, 56, 44, 4)
    body(ctx, (0.12, 0.12, 0.14), 472, 198, 56, 44, 1)
    cable(ctx, [(460, 150), (480, 200)], 1.6, sag=8)
    if with_tv:
        tv_set(ctx, 240, 90, 220, 140, (250, 100, 200, 120), "off")
    pool_of_light(ctx, 350, 140, 260, 120, AMBER, 0.12)
    vignette(ctx, c.w, c.h, 0.6)


def cctv_art(stage_folder, tv=True):
    """The drawings every television stage shares: its wall (with the set drawn in when the stage
    has no television prop), the snow, the three still feeds and the cellar feed's ten frames of
    the sliding wall crossing from left (frame 1) to right (frame 10)."""
    art = {
        "images/background.png": lambda c: tv_wall(c, with_tv=tv),
        "images/channel.png": channel_button,
        "static/1.png": lambda c: static_frame(c, 1),
        "static/2.png": lambda c: static_frame(c, 2),
    }
    for name in FEEDS:
        art[f"images/cctv-{name}.png"] = (lambda n: lambda c: feed(c, n))(name)
    for k in range(1, 11):
        art[f"cctv-cellar/{k}.png"] = (lambda t: lambda c: feed(c, "cellar", feed_cellar(t)))((k - 1) / 9)
    return art


# The phone --------------------------------------------------------------------------------------------------

PHONE_SCREEN = (0.94, 0.95, 0.97)


def phone_screen(ctx, x, y, w, h, title, lines, sender_colour=BLUE, cracked=True, seed=571):
    """A phone's message screen: a title bar, the words wrapped below, the glass cracked."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, PHONE_SCREEN)
    ctx.rectangle(x, y, w, h * 0.13)
    fill(ctx, sender_colour)
    text_block(ctx, title, x + 3, y + 1, w - 6, h * 0.12, h * 0.075, WHITE, SANS, True)
    top = y + h * 0.16
    lh = (h * 0.8) / max(1, len(lines))
    for i, ln in enumerate(lines):
        text_block(ctx, ln, x + w * 0.06, top + i * lh, w * 0.88, lh, min(lh * 0.55, h * 0.07), INK, SANS, i == 0,
                   align="left")
    if cracked:
        crack(ctx, x + w * 0.85, y + h * 0.9, min(w, h) * 0.45, seed, 0.7, (0.55, 0.55, 0.6), 4)
