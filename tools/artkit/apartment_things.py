"""Drawings the apartment building's stairwell, lift and flat rooms share: the landing scene, the
lift's landing set (doors and their opening frames, floor display, arrows, call panel), the stair
flights, the flickering stair bulb, a flat's front door, tiled wet-room walls and the rubbed
notepad. Import beside the kit:

    from artkit import *
    from artkit.city_things import *
    from artkit.apartment_things import *
"""

import math

from .city_things import *  # noqa: F401,F403
from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403

STAIR_PAINT = (0.46, 0.52, 0.46)      # the stairwell's gloss-painted dado
STAIR_WALL = (0.70, 0.66, 0.56)       # and the distemper above it
LANDING_FLOOR = (0.40, 0.34, 0.30)
FLAT_DOOR = (0.36, 0.20, 0.14)
CHARCOAL = (0.16, 0.16, 0.17)


# The stairwell ---------------------------------------------------------------------------------

def landing(ctx, w, h, back=(0.10, 0.12, 0.90, 0.80), wall=STAIR_WALL, dado=STAIR_PAINT, floor=LANDING_FLOOR,
            seed=81, dim=0.0):
    """A stairwell landing seen from the top of the flight: distempered walls over a painted dado,
    a worn tiled floor and a bare ceiling. Returns the back wall's box (x0, y0, x1, y1)."""
    y_dado = back[1] * h + (back[3] - back[1]) * h * 0.55

    def wall_fn(ctx, x, y, ww, hh):
        concrete(ctx, x, y, ww, hh, wall, seed, stains=True)
        ctx.rectangle(x, y_dado, ww, y + hh - y_dado)
        fill(ctx, dado)
        ctx.rectangle(x, y_dado - 2, ww, 3)
        fill(ctx, darker(dado, 0.35))

    def floor_fn(ctx, x, y, ww, hh):
        tiles(ctx, x, y, ww, hh, floor, 22, seed + 1)

    x0, y0, x1, y1 = room(ctx, w, h, back, wall, floor, wall_fn=wall_fn, floor_fn=floor_fn, seed=seed)
    skirting(ctx, x0, y1 - 5, x1 - x0, 5, darker(dado, 0.5))
    if dim:
        ctx.rectangle(0, 0, w, h)
        fill(ctx, (0, 0, 0, dim))
    return x0, y0, x1, y1


def ceiling_bulb(ctx, cx, cy, r=5, lit=False):
    """A bare bulb on a flex, the kind a stair light is: lit it glows warm."""
    ctx.move_to(cx, 0)
    ctx.line_to(cx, cy - r)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(1)
    ctx.stroke()
    lamp(ctx, cx, cy, r, "lit" if lit else "dark", kind="bulb")


def stair_light(c):
    """The stair bulb's light: a warm glow with the lit bulb at its heart (shown and hidden in turn)."""
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w * 0.5, AMBER, 0.7)
    circle(ctx, c.cx, c.cy, min(c.w, c.h) * 0.22)
    fill(ctx, radial(c.cx, c.cy, min(c.w, c.h) * 0.22, [(0, (1, 0.98, 0.85)), (1, AMBER)]))


def flight_up(ctx, x, y, w, h, rail=True, colour=(0.52, 0.46, 0.40)):
    """A flight of stairs rising away from the viewer into the dark, with a handrail."""
    n = 7
    top_w = w * 0.55
    for k in range(n):
        t0, t1 = k / n, (k + 1) / n
        yb, yt = y + h - h * t0, y + h - h * t1
        wb, wt = w - (w - top_w) * t0, w - (w - top_w) * t1
        xb, xt = x + (w - wb) / 2, x + (w - wt) / 2
        # The riser then the tread above it.
        polygon(ctx, [(xb, yb), (xb + wb, yb), (xb + wb, yb - (yb - yt) * 0.55), (xb, yb - (yb - yt) * 0.55)])
        fill(ctx, darker(colour, 0.25 + 0.5 * t0))
        polygon(ctx, [(xb, yb - (yb - yt) * 0.55), (xb + wb, yb - (yb - yt) * 0.55), (xt + wt, yt), (xt, yt)])
        fill(ctx, darker(lighter(colour, 0.12), 0.5 * t0))
        ctx.move_to(xb, yb - (yb - yt) * 0.55)
        ctx.line_to(xb + wb, yb - (yb - yt) * 0.55)
        ctx.set_source_rgba(*NIGHT, 0.5)
        ctx.set_line_width(0.8)
        ctx.stroke()
    # The dark where the flight turns out of sight.
    ctx.rectangle(x + (w - top_w) / 2, y, top_w, h * 0.06)
    fill(ctx, (0.04, 0.04, 0.05, 0.9))
    if rail:
        with saved(ctx):
            ctx.set_line_cap(1)
            ctx.set_source_rgba(*WOOD_DARK, 1)
            ctx.set_line_width(max(2, w * 0.05))
            ctx.move_to(x + w * 0.97, y + h * 0.55)
            ctx.line_to(x + w * 0.5 + top_w * 0.5, y + h * 0.02)
            ctx.stroke()
            ctx.set_line_width(1.2)
            for k in range(5):
                t = (k + 0.5) / 5
                bx = x + w * 0.97 - (w * 0.47 - top_w * 0.5) * t
                by = y + h * 0.55 - h * 0.53 * t
                ctx.move_to(bx, by)
                ctx.line_to(bx, by + h * 0.42 * (1 - t * 0.5))
            ctx.set_source_rgba(*darker(STEEL_DARK, 0.2), 1)
            ctx.stroke()


def flight_down(ctx, x, y, w, h, colour=(0.42, 0.38, 0.34)):
    """Stairs going down below the floor: the treads seen from above, darker as they sink."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0.03, 0.03, 0.04))
    n = 5
    for k in range(n):
        t = k / n
        yy = y + h * t
        inset = w * 0.06 * k
        ctx.rectangle(x + inset, yy, w - 2 * inset, h / n * 0.62)
        fill(ctx, darker(colour, 0.15 + 0.65 * t))
        ctx.rectangle(x + inset, yy, w - 2 * inset, 1)
        fill(ctx, (1, 1, 1, 0.12 * (1 - t)))
    ctx.rectangle(x, y, w, h)
    outline(ctx, 1.2)
    ctx.new_path()
    # The railing round the stairwell's opening.
    with saved(ctx):
        ctx.set_source_rgba(*WOOD_DARK, 1)
        ctx.set_line_width(2.4)
        ctx.move_to(x - 2, y - h * 0.35)
        ctx.line_to(x + w + 2, y - h * 0.35)
        ctx.stroke()
        ctx.set_line_width(1.2)
        ctx.set_source_rgba(*darker(STEEL_DARK, 0.2), 1)
        for k in range(6):
            px = x + w * k / 5
            ctx.move_to(px, y - h * 0.35)
            ctx.line_to(px, y + 1)
        ctx.stroke()


def arrow_sign(ctx, x, y, w, h, words, pointing="up"):
    """A small enamel sign with an arrow: which way the stairs go."""
    rounded(ctx, x, y, w, h, 2)
    body(ctx, (0.88, 0.86, 0.78), x, y, w, h, 0.8)
    ah = h * 0.55
    ax = x + h * 0.45
    if pointing == "up":
        pts = [(ax, y + h * 0.2), (ax + ah * 0.4, y + h * 0.2 + ah * 0.6), (ax - ah * 0.4, y + h * 0.2 + ah * 0.6)]
    else:
        pts = [(ax, y + h * 0.8), (ax + ah * 0.4, y + h * 0.8 - ah * 0.6), (ax - ah * 0.4, y + h * 0.8 - ah * 0.6)]
    polygon(ctx, pts)
    fill(ctx, INK)
    text(ctx, words, x + h * 0.9 + (w - h * 0.9) / 2, y + h * 0.7, h * 0.5, INK, SANS, True, max_width=w - h)


# The lift's landing set ------------------------------------------------------------------------

def lift_inside(ctx, x, y, w, h):
    lift_car(ctx, x, y, w, h)


def lift_set(stage_folder, inside=lift_inside, doors_see_through=False, prefix="images/"):
    """The ART entries of a lift landing: closed doors, the four opening frames (the car between
    the leaves, or nothing there when the frames are drawn over a car of their own), the floor
    display's states, the two travel arrows lit, the call panel with its button and the button lit."""
    art = {}

    def doors_frame(n):
        def draw(c):
            opening = (n - 1) / 3
            if doors_see_through:
                lift_doors_only(c.ctx, 0, 0, c.w, c.h, opening)
            else:
                lift_doors(c.ctx, 0, 0, c.w, c.h, opening, inside=inside)
        return draw

    art[prefix + "liftDoors.png"] = lambda c: lift_doors(c.ctx, 0, 0, c.w, c.h, 0)
    for n in range(1, 5):
        art[f"doors/{n}.png"] = doors_frame(n)
    for f in ("B", "G", "1", "2"):
        art[f"{prefix}floorDisplay-{f}.png"] = (lambda f: lambda c: floor_display(c.ctx, 0, 0, c.w, c.h, f))(f)
    art[prefix + "arrowUp.png"] = lambda c: lift_arrow(c.ctx, 1, 1, c.w - 2, c.h - 2, "up", True)
    art[prefix + "arrowDown.png"] = lambda c: lift_arrow(c.ctx, 1, 1, c.w - 2, c.h - 2, "down", True)
    art[prefix + "liftPanel.png"] = call_plate
    art[prefix + "liftButton.png"] = lambda c: call_button(c.ctx, c.cx, c.cy, c.w * 0.3, lit=True)
    return art


def call_plate(c):
    """The call plate with its round button, unlit (the lit button is drawn over it when pressed)."""
    ctx = c.ctx
    call_panel(ctx, 1, 1, c.w - 2, c.h - 2)
    call_button(ctx, c.cx, c.cy, c.w * 0.3, lit=False)


def lift_doors_only(ctx, x, y, w, h, opening):
    """The two leaves alone, the gap between them left clear for what stands behind."""
    gap = w * 0.5 * opening
    for side in (-1, 1):
        lift_leaf(ctx, x, y, w, h, gap, side)


def lift_landing(ctx, stage, arrows=True):
    """The lift's surround, the unlit arrows and the dark call plate's recess on a landing's wall,
    under the props the lift script switches."""
    x, y, w, h = stage.box("liftDoors")
    lift_surround(ctx, x, y, w, h)
    fx, fy, fw, fh = stage.box("floorDisplay")
    rounded(ctx, fx - 3, fy - 3, fw + 6, fh + 6, 3)
    body(ctx, STEEL_DARK, fx - 3, fy - 3, fw + 6, fh + 6, 0.8)
    if arrows:
        for a in stage.props("arrow"):
            v = a["visual"]
            ax = stage.width / 2 + v["x"] - v["width"] / 2
            ay = stage.height / 2 + v["y"] - v["height"] / 2
            rounded(ctx, ax - 2, ay - 2, v["width"] + 4, v["height"] + 4, 2)
            fill(ctx, (0.08, 0.08, 0.09))
            lift_arrow(ctx, ax + 1, ay + 1, v["width"] - 2, v["height"] - 2, a.get("direction", "up"), False)
    dx, dy, dw, dh = stage.box("liftDoors")
    shadow(ctx, dx + dw / 2, dy + dh + 2, dw * 0.6, 4, 0.35)


def crowbar(ctx, x0, y0, x1, y1, width=4):
    """A red crowbar from (x0, y0) (its hooked claw) to (x1, y1) (its flat end)."""
    with saved(ctx):
        ctx.set_line_cap(1)
        ctx.set_line_width(width + 1.6)
        ctx.set_source_rgba(*NIGHT, 1)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
        ctx.set_line_width(width)
        ctx.set_source(linear(x0, y0, x0 + width, y0 - width, [(0, lighter(RED, 0.25)), (1, darker(RED, 0.3))]))
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
        ang = math.atan2(y1 - y0, x1 - x0)
        ctx.set_line_width(width + 1.6)
        ctx.set_source_rgba(*NIGHT, 1)
        ctx.arc(x0 + math.cos(ang + math.pi / 2) * width * 1.4, y0 + math.sin(ang + math.pi / 2) * width * 1.4,
                width * 1.4, ang - math.pi / 2 - 2.4, ang - math.pi / 2 + 0.2)
        ctx.stroke()
        ctx.set_line_width(width)
        ctx.set_source_rgba(*darker(RED, 0.1), 1)
        ctx.arc(x0 + math.cos(ang + math.pi / 2) * width * 1.4, y0 + math.sin(ang + math.pi / 2) * width * 1.4,
                width * 1.4, ang - math.pi / 2 - 2.4, ang - math.pi / 2 + 0.2)
        ctx.stroke()


def empty_shaft(ctx, x, y, w, h):
    """The lift shaft with no car: dark brick, cables, the car's roof far below."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0.05, 0.05, 0.06))
    for k in range(int(h / 8) + 1):
        ctx.rectangle(x, y + k * 8, w, 0.6)
        fill(ctx, (1, 1, 1, 0.04))
    for cx in (x + w * 0.42, x + w * 0.58):
        ctx.rectangle(cx - 0.6, y, 1.2, h)
        fill(ctx, (0.30, 0.30, 0.32))


# The flat's doors ------------------------------------------------------------------------------

def flat_door(ctx, x, y, w, h, state="closed", number=None, beyond=None, colour=FLAT_DOOR, peephole=True):
    """A flat's panelled front door with its brass number, spy hole, letter plate and lock."""
    door(ctx, x, y, w, h, state, colour=colour, beyond=beyond, panels=2)
    if state != "closed":
        return
    fw = max(2.5, w * 0.07)
    if number:
        pw, ph = w * 0.36, w * 0.2
        rounded(ctx, x + w / 2 - pw / 2, y + h * 0.16, pw, ph, 1.5)
        body(ctx, BRASS, x + w / 2 - pw / 2, y + h * 0.16, pw, ph, 0.8)
        text(ctx, number, x + w / 2, y + h * 0.16 + ph * 0.8, ph * 0.8, INK, SERIF, True, max_width=pw * 0.9)
    if peephole:
        circle(ctx, x + w / 2, y + h * 0.33, max(1.2, w * 0.03))
        body(ctx, BRASS, x + w / 2 - 2, y + h * 0.33 - 2, 4, 4, 0.6)
    lw, lh = w * 0.4, max(3, h * 0.03)
    rounded(ctx, x + w / 2 - lw / 2, y + h * 0.55, lw, lh, 1)
    body(ctx, BRASS, x + w / 2 - lw / 2, y + h * 0.55, lw, lh, 0.7)
    # The lock above the handle.
    kx, ky = x + w - fw - w * 0.14, y + h * 0.5
    circle(ctx, kx, ky, max(1.8, w * 0.045))
    body(ctx, BRASS, kx - 3, ky - 3, 6, 6, 0.6)
    polygon(ctx, [(kx - 0.6, ky - 1), (kx + 0.6, ky - 1), (kx + 0.4, ky + 2), (kx - 0.4, ky + 2)])
    fill(ctx, NIGHT)


def flat_beyond(ctx, x, y, w, h):
    """Through the flat's open door: a lit hallway with a rug and a lamp."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.50, 0.44, 0.38)), (1, (0.30, 0.24, 0.20))]))
    glow(ctx, x + w * 0.5, y + h * 0.25, w * 0.9, AMBER, 0.45)
    polygon(ctx, [(x, y + h), (x + w * 0.25, y + h * 0.72), (x + w * 0.75, y + h * 0.72), (x + w, y + h)])
    fill(ctx, (0.36, 0.16, 0.16))
    ctx.rectangle(x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.42)
    fill(ctx, (0.22, 0.17, 0.14))


# Small things ----------------------------------------------------------------------------------

def icon(ctx, draw, x, y, w, h):
    """One of the item icons (drawn on 64 units) fitted into a box, so the thing in the room and the
    thing in the inventory look alike."""
    s = min(w, h) / 64
    with saved(ctx):
        ctx.translate(x + (w - 64 * s) / 2, y + (h - 64 * s) / 2)
        ctx.scale(s, s)
        draw(ctx)


def rubbing(ctx, x, y, w, h, words, seed=83, ink=CHARCOAL, letters=(0.88, 0.88, 0.84)):
    """Charcoal rubbed over a pad: a grey smudge of strokes, the pressed-in writing standing out pale."""
    with saved(ctx):
        rounded(ctx, x, y, w, h, 3)
        ctx.clip()
        r = rng(seed)
        ctx.set_line_cap(1)
        for _ in range(int(w * h / 60)):
            sx, sy = r.uniform(x - 10, x + w), r.uniform(y, y + h)
            ctx.move_to(sx, sy)
            ctx.line_to(sx + r.uniform(8, 24), sy - r.uniform(2, 8))
            ctx.set_source_rgba(*ink, r.uniform(0.25, 0.5))
            ctx.set_line_width(r.uniform(1.5, 4))
            ctx.stroke()
    text_block(ctx, words, x + w * 0.05, y + h * 0.08, w * 0.9, h * 0.84, h * 0.5, letters, SANS, True)


def tiled_wall(colour=(0.82, 0.86, 0.86), size=16):
    """A wall_fn for room(): glazed square tiles."""
    def wall_fn(ctx, x, y, w, h):
        tiles(ctx, x, y, w, h, colour, size)
    return wall_fn


def landing_wall(ctx, w, h, seed, paint_top):
    """A stairwell landing's wall: bare concrete above, painted below a dark line."""
    concrete(ctx, 0, 0, w, h, STAIR_WALL, seed, stains=True)
    ctx.rectangle(0, paint_top, w, h - paint_top)
    fill(ctx, STAIR_PAINT)
    ctx.rectangle(0, paint_top - 2, w, 3)
    fill(ctx, darker(STAIR_PAINT, 0.35))
