"""Drawings the city's apartment building, flat and bar are made of, on top of the kit: facades,
the lift and its landing parts, plates with engraved words, shapes, playing cards, hatches, bins,
the van, barrels, books, phones and computer screens. Import beside the kit:

    from artkit import *
    from artkit.city_things import *
"""

import math

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403

PLASTER = (0.62, 0.58, 0.52)
WALLPAPER = (0.46, 0.40, 0.46)
CARPET = (0.36, 0.16, 0.16)
FELT = (0.10, 0.40, 0.24)
TILE_WHITE = (0.80, 0.82, 0.80)
NIGHT_SKY = (0.04, 0.05, 0.12)
BAR_WOOD = (0.40, 0.22, 0.12)


# Backdrops ------------------------------------------------------------------------------------

def backdrop(ctx, w, h, kind="wall", colour=None, seed=31):
    """The surface a close-up shows behind its subject, lit from the upper left and vignetted.
    Kinds: "wall" (plaster), "brick", "wood" (a desk or table top), "metal", "tiles", "felt",
    "carpet", "night" (sky), "dark" (a shadowed recess)."""
    if kind == "brick":
        bricks(ctx, 0, 0, w, h, colour or BRICK, brick=(44, 18), seed=seed)
    elif kind == "wood":
        planks(ctx, 0, 0, w, h, colour or WOOD, plank=40, seed=seed)
    elif kind == "metal":
        metal(ctx, 0, 0, w, h, colour or STEEL_DARK, rivets=False)
    elif kind == "tiles":
        tiles(ctx, 0, 0, w, h, colour or TILE_WHITE, size=34, seed=seed)
    elif kind == "felt":
        ctx.rectangle(0, 0, w, h)
        fill(ctx, colour or FELT)
        noise(ctx, 0, 0, w, h, seed, w * h / 60, BLACK, 0.08, (0.4, 1.2))
    elif kind == "carpet":
        ctx.rectangle(0, 0, w, h)
        fill(ctx, colour or CARPET)
        noise(ctx, 0, 0, w, h, seed, w * h / 40, BLACK, 0.1, (0.4, 1.4))
    elif kind == "night":
        ctx.rectangle(0, 0, w, h)
        fill(ctx, linear(0, 0, 0, h, [(0, NIGHT_SKY), (1, (0.12, 0.12, 0.22))]))
    elif kind == "dark":
        ctx.rectangle(0, 0, w, h)
        fill(ctx, colour or (0.05, 0.05, 0.07))
        noise(ctx, 0, 0, w, h, seed, w * h / 90, WHITE, 0.03, (0.4, 1.6))
    else:
        concrete(ctx, 0, 0, w, h, colour or PLASTER, seed, stains=False)
    pool_of_light(ctx, w * 0.42, h * 0.42, w * 0.55, h * 0.5, AMBER, 0.16)
    vignette(ctx, w, h, 0.65)


def wallpaper(colour=WALLPAPER, stripe=None):
    """A wall_fn for room(): striped wallpaper with a faint pattern."""
    stripe = stripe or darker(colour, 0.12)

    def paint(ctx, x, y, w, h):
        ctx.rectangle(x, y, w, h)
        fill(ctx, colour)
        k = 0
        xx = x - (x % 18)
        while xx < x + w:
            if k % 2:
                ctx.rectangle(xx, y, 9, h)
                fill(ctx, stripe)
            xx += 9
            k += 1
        noise(ctx, x, y, w, h, 41, w * h / 120, BLACK, 0.05, (0.5, 1.5))
    return paint


def floorboards(colour=WOOD):
    def paint(ctx, x, y, w, h):
        planks(ctx, x, y, w, h, colour, plank=h / 6, seed=43)
    return paint


def carpet(colour=CARPET):
    def paint(ctx, x, y, w, h):
        ctx.rectangle(x, y, w, h)
        fill(ctx, colour)
        noise(ctx, x, y, w, h, 44, w * h / 50, BLACK, 0.1, (0.4, 1.4))
    return paint


def tiled(colour=TILE_WHITE, size=14):
    def paint(ctx, x, y, w, h):
        tiles(ctx, x, y, w, h, colour, size=size, seed=45)
    return paint


def bricked(colour=BRICK):
    def paint(ctx, x, y, w, h):
        bricks(ctx, x, y, w, h, colour, brick=(24, 10), seed=46)
    return paint


# Writing on things -------------------------------------------------------------------------------

def plate(ctx, x, y, w, h, words="", colour=BRASS, ink=INK, size=None, r=2, screws=True, font=SANS, bold=True):
    """A small engraved plate (brass by default) with its words fitted inside."""
    rounded(ctx, x, y, w, h, r)
    body(ctx, colour, x, y, w, h, 1)
    rounded(ctx, x + 1.5, y + 1.5, w - 3, h - 3, max(0, r - 1))
    ctx.set_source_rgba(*lighter(colour, 0.4), 0.6)
    ctx.set_line_width(0.6)
    ctx.stroke()
    if screws and w > 30 and h > 10:
        for sx in (x + 3.5, x + w - 3.5):
            circle(ctx, sx, y + h / 2, 1.2)
            fill(ctx, darker(colour, 0.45))
    if words:
        m = 6 if screws and w > 30 else 2
        text_block(ctx, words, x + m, y + 1, w - 2 * m, h - 2, size or h * 0.6, ink, font, bold)


def chalk(ctx, s, x, y, size, colour=(0.92, 0.92, 0.88), angle=0, align="center", alpha=0.9, font=SANS):
    """Hand-written looking words (chalk, marker, spray) at a slight slant."""
    text(ctx, s, x, y, size, colour, font, True, align, alpha, rotate=angle)


# Shapes and symbols ------------------------------------------------------------------------------

SHAPE_COLOURS = {"circle": (0.85, 0.25, 0.22), "square": (0.22, 0.45, 0.85), "triangle": (0.25, 0.70, 0.35),
                 "star": (0.95, 0.78, 0.22)}


def shape_path(ctx, kind, cx, cy, r):
    if kind == "circle":
        circle(ctx, cx, cy, r)
    elif kind == "square":
        rounded(ctx, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.12)
    elif kind == "triangle":
        polygon(ctx, [(cx, cy - r), (cx + r * 0.98, cy + r * 0.75), (cx - r * 0.98, cy + r * 0.75)])
    elif kind == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        polygon(ctx, pts)


def shape(ctx, kind, cx, cy, r, colour=None, line=1.0):
    """A coloured solid shape: "circle", "square", "triangle" or "star"."""
    shape_path(ctx, kind, cx, cy, r)
    body(ctx, colour or SHAPE_COLOURS[kind], cx - r, cy - r, 2 * r, 2 * r, line)


SUITS = {"Hearts": ("\u2665", RED), "Diamonds": ("\u2666", RED), "Clubs": ("\u2663", INK), "Spades": ("\u2660", INK)}
RANKS = {"Ace": "A", "King": "K", "Queen": "Q", "Jack": "J"}


def playing_card(ctx, x, y, w, h, rank, suit, face_up=True):
    """A playing card: rank and suit in two corners and a big suit pip in the middle."""
    rounded(ctx, x, y, w, h, w * 0.08)
    if not face_up:
        body(ctx, (0.55, 0.12, 0.14), x, y, w, h, 1)
        return
    fill(ctx, linear(x, y, x + w, y + h, [(0, (1, 1, 0.98)), (1, (0.90, 0.89, 0.85))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    pip, col = SUITS[suit]
    r = RANKS.get(rank, rank)
    for (cx, cy, rot) in ((x + w * 0.16, y + h * 0.17, 0), (x + w * 0.84, y + h * 0.83, 180)):
        with saved(ctx):
            ctx.translate(cx, cy)
            ctx.rotate(math.radians(rot))
            text(ctx, r, 0, 0, h * 0.16, col, SERIF, True)
            text(ctx, pip, 0, h * 0.13, h * 0.12, col, SANS, False)
    text(ctx, pip, x + w / 2, y + h * 0.64, h * 0.38, col, SANS, False)
    if r in ("K", "Q", "J"):
        text(ctx, r, x + w / 2, y + h * 0.36, h * 0.16, col, SERIF, True)


# Small fittings ------------------------------------------------------------------------------------

def hatch(ctx, x, y, w, h, state="closed", colour=STEEL_DARK, lit=False):
    """A small hatch in a wall or cabinet. States: "closed" (a flush door with a keyhole), "open"
    (the door swung down, the dark recess showing, lit from inside when lit)."""
    if state == "open":
        rounded(ctx, x, y, w, h, 2)
        fill(ctx, (0.03, 0.03, 0.04), preserve=True)
        outline(ctx, 1.2)
        ctx.new_path()
        if lit:
            with saved(ctx):
                rounded(ctx, x, y, w, h, 2)
                ctx.clip()
                glow(ctx, x + w / 2, y + h * 0.3, max(w, h) * 0.8, AMBER, 0.7)
        polygon(ctx, [(x, y + h), (x + w, y + h), (x + w + w * 0.06, y + h + h * 0.22), (x - w * 0.06, y + h + h * 0.22)])
        body(ctx, colour, x, y + h, w, h * 0.22, 1)
        return
    rounded(ctx, x, y, w, h, 2)
    body(ctx, colour, x, y, w, h, 1.2)
    rounded(ctx, x + 3, y + 3, w - 6, h - 6, 1.5)
    ctx.set_source_rgba(*lighter(colour, 0.3), 0.6)
    ctx.set_line_width(0.8)
    ctx.stroke()
    circle(ctx, x + w * 0.5, y + h * 0.45, min(w, h) * 0.08)
    fill(ctx, NIGHT)
    ctx.rectangle(x + w * 0.5 - min(w, h) * 0.025, y + h * 0.45, min(w, h) * 0.05, min(w, h) * 0.14)
    fill(ctx, NIGHT)


def small_key(ctx, cx, cy, length, angle=-20, colour=BRASS, tag=None):
    """A key lying at (cx, cy), with a paper tag when tag is given."""
    key(ctx, cx - length / 2 * math.cos(math.radians(angle)), cy - length / 2 * math.sin(math.radians(angle)),
        length, angle, colour)
    if tag:
        tx, ty = cx - length * 0.62, cy - length * 0.05
        rounded(ctx, tx - length * 0.16, ty - length * 0.1, length * 0.32, length * 0.2, 1)
        body(ctx, PAPER, tx, ty, length * 0.3, length * 0.2, 0.6)
        text(ctx, tag, tx, ty + length * 0.06, length * 0.14, INK, SANS, True, max_width=length * 0.28)


def bin_wheelie(ctx, x, y, w, h, state="closed", colour=(0.16, 0.30, 0.20), lit=False):
    """A wheelie bin. States: "closed", "open" (lid thrown back, dark inside)."""
    lid = h * 0.14
    polygon(ctx, [(x + w * 0.04, y + lid), (x + w * 0.96, y + lid), (x + w * 0.88, y + h * 0.92), (x + w * 0.12, y + h * 0.92)])
    body(ctx, colour, x, y + lid, w, h, 1.4, vertical=False)
    for k in range(3):
        xx = x + w * (0.3 + k * 0.2)
        ctx.move_to(xx, y + lid + h * 0.08)
        ctx.line_to(xx - (k - 1) * w * 0.02, y + h * 0.84)
    ctx.set_source_rgba(*darker(colour, 0.3), 1)
    ctx.set_line_width(1.2)
    ctx.stroke()
    for wx in (x + w * 0.2, x + w * 0.8):
        circle(ctx, wx, y + h * 0.92, h * 0.07)
        body(ctx, (0.08, 0.08, 0.08), wx - 4, y + h * 0.86, 8, 8, 1)
    if state == "open":
        polygon(ctx, [(x + w * 0.04, y + lid), (x + w * 0.96, y + lid), (x + w, y + lid - h * 0.1), (x, y + lid - h * 0.1)])
        fill(ctx, (0.03, 0.03, 0.03) if not lit else (0.22, 0.2, 0.12), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        polygon(ctx, [(x, y + lid - h * 0.1), (x + w, y + lid - h * 0.1), (x + w * 1.02, y - h * 0.1), (x - w * 0.02, y - h * 0.1)])
        body(ctx, lighter(colour, 0.08), x, y - h * 0.1, w, h * 0.1, 1.2)
    else:
        rounded(ctx, x, y, w, lid, 2)
        body(ctx, lighter(colour, 0.08), x, y, w, lid, 1.2)
        rounded(ctx, x + w * 0.4, y + lid * 0.2, w * 0.2, lid * 0.4, 1)
        fill(ctx, darker(colour, 0.4))


def barrel(ctx, x, y, w, h, colour=RUST, wood=False):
    """An oil drum, or with wood=True a wooden cask with iron hoops, standing."""
    base = WOOD if wood else colour
    rounded(ctx, x, y, w, h, w * 0.12 if wood else 3)
    body(ctx, base, x, y, w, h, 1.3, vertical=False, amount=0.3)
    for t in ((0.12, 0.88) if wood else (0.3, 0.7)):
        ctx.rectangle(x, y + h * t - 1.5, w, 3)
        body(ctx, STEEL_DARK if wood else darker(colour, 0.2), x, y + h * t - 1.5, w, 3, 0.6)
    if wood:
        for k in range(1, 5):
            ctx.move_to(x + w * k / 5, y + 2)
            ctx.line_to(x + w * k / 5, y + h - 2)
        ctx.set_source_rgba(*darker(WOOD, 0.35), 0.8)
        ctx.set_line_width(0.8)
        ctx.stroke()
    ellipse(ctx, x + w / 2, y + 2, w / 2, max(2, h * 0.05))
    fill(ctx, darker(base, 0.45), preserve=True)
    outline(ctx, 1)
    ctx.new_path()


def flames(ctx, cx, base, w, h, seed=51, low=False):
    """Fire: layered tongues of red, amber and yellow rising from base."""
    r = rng(seed)
    scale = 0.55 if low else 1.0
    glow(ctx, cx, base - h * 0.3 * scale, max(w, h) * 0.9 * scale, AMBER, 0.5)
    for layer, col in enumerate([(0.85, 0.22, 0.08), (0.98, 0.55, 0.12), (1.0, 0.86, 0.35)]):
        lw = w * (1 - layer * 0.28)
        lh = h * scale * (1 - layer * 0.25)
        n = 5 - layer
        for i in range(n):
            fx = cx - lw / 2 + lw * (i + 0.5) / n + r.uniform(-lw * 0.05, lw * 0.05)
            fh = lh * r.uniform(0.6, 1.0)
            fw = lw / n * 0.9
            ctx.move_to(fx - fw, base)
            ctx.curve_to(fx - fw, base - fh * 0.5, fx + r.uniform(-fw, fw) * 0.4, base - fh * 0.7, fx + r.uniform(-fw, fw) * 0.3, base - fh)
            ctx.curve_to(fx + fw * 0.2, base - fh * 0.6, fx + fw, base - fh * 0.4, fx + fw, base)
            ctx.close_path()
            fill(ctx, col + (0.92,))


def book_spine(ctx, x, y, w, h, colour, title=None, band=BRASS, mark=None):
    """A book standing on a shelf, its spine facing out: bands, a title and an optional mark."""
    rounded(ctx, x, y, w, h, 1.5)
    body(ctx, colour, x, y, w, h, 1.1, vertical=False, amount=0.28)
    for t in (0.08, 0.9):
        ctx.rectangle(x + 1, y + h * t, w - 2, h * 0.025)
        fill(ctx, band)
    if title:
        with saved(ctx):
            ctx.translate(x + w / 2, y + h * 0.5)
            ctx.rotate(-math.pi / 2)
            text(ctx, title, 0, w * 0.12, w * 0.34, PARCHMENT, SERIF, True, max_width=h * 0.62)
    if mark:
        text(ctx, mark, x + w / 2, y + h * 0.85, w * 0.42, band, SERIF, True)


# The lift -----------------------------------------------------------------------------------------------

def lift_surround(ctx, x, y, w, h):
    """The steel frame round a lift's doors (drawn on the landing's wall)."""
    m = 7
    rounded(ctx, x - m, y - m, w + 2 * m, h + m, 2)
    body(ctx, STEEL_DARK, x - m, y - m, w + 2 * m, h + m, 1.2)
    ctx.rectangle(x - 2, y - 2, w + 4, h + 2)
    fill(ctx, (0.06, 0.06, 0.08))


def lift_leaf(ctx, x, y, w, h, gap, side):
    """One steel leaf of a lift's doors, drawn back by gap from the middle; its left and width
    (nothing is drawn when it is all but gone)."""
    lw = w / 2 - gap
    lx = x if side < 0 else x + w / 2 + gap
    if lw <= 0.5:
        return lx, lw
    ctx.rectangle(lx, y, lw, h)
    fill(ctx, linear(lx, y, lx + lw, y, [(0, lighter(STEEL, 0.12)), (0.5, STEEL), (1, darker(STEEL, 0.2))]),
         preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    return lx, lw


def lift_doors(ctx, x, y, w, h, opening=0.0, inside=None, crowbar=False):
    """A pair of brushed steel sliding doors, `opening` from 0 (shut) to 1 (fully open); inside(ctx,
    x, y, w, h) paints the car seen between them. crowbar wedges a red crowbar between the leaves."""
    gap = w * 0.5 * opening
    if opening > 0:
        with saved(ctx):
            ctx.rectangle(x + w / 2 - gap, y, 2 * gap, h)
            ctx.clip()
            if inside:
                inside(ctx, x, y, w, h)
            else:
                ctx.rectangle(x, y, w, h)
                fill(ctx, (0.02, 0.02, 0.03))
    for side in (-1, 1):
        lx, lw = lift_leaf(ctx, x, y, w, h, gap, side)
        if lw <= 0.5:
            continue
        for k in range(1, 6):
            ctx.move_to(lx + 1, y + h * k / 6)
            ctx.line_to(lx + lw - 1, y + h * k / 6)
        ctx.set_source_rgba(1, 1, 1, 0.06)
        ctx.set_line_width(0.6)
        ctx.stroke()
    if crowbar:
        cx = x + w / 2
        with saved(ctx):
            ctx.set_line_cap(1)
            ctx.set_line_width(max(3, w * 0.06))
            ctx.set_source_rgba(*darker(RED, 0.3), 1)
            ctx.move_to(cx - 1, y + h * 0.22)
            ctx.line_to(cx + 1, y + h * 0.80)
            ctx.stroke()
            ctx.set_line_width(max(2, w * 0.04))
            ctx.set_source_rgba(*lighter(RED, 0.15), 1)
            ctx.move_to(cx - 1.5, y + h * 0.22)
            ctx.line_to(cx + 0.5, y + h * 0.80)
            ctx.stroke()
            # The hooked claw at the top.
            ctx.set_line_width(max(3, w * 0.06))
            ctx.set_source_rgba(*darker(RED, 0.3), 1)
            ctx.arc(cx + w * 0.06, y + h * 0.22, w * 0.06, math.pi, math.pi * 1.8)
            ctx.stroke()


def lift_car(ctx, x, y, w, h):
    """The inside of the lift car: panelled walls, a handrail, a lamp in the ceiling."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.55, 0.50, 0.42)), (1, (0.30, 0.27, 0.22))]))
    glow(ctx, x + w / 2, y + 6, w * 0.7, AMBER, 0.45)
    polygon(ctx, [(x, y + h), (x + w * 0.2, y + h * 0.8), (x + w * 0.8, y + h * 0.8), (x + w, y + h)])
    fill(ctx, (0.22, 0.20, 0.18))
    ctx.rectangle(x + w * 0.2, y + h * 0.1, w * 0.6, h * 0.7)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.rectangle(x + w * 0.2, y + h * 0.52, w * 0.6, 2)
    fill(ctx, BRASS)


def floor_display(ctx, x, y, w, h, floor=None, floors=("B", "G", "1", "2")):
    """The row of floor letters over a lift, the current floor lit amber."""
    rounded(ctx, x, y, w, h, 2)
    body(ctx, (0.12, 0.12, 0.14), x, y, w, h, 1)
    n = len(floors)
    for i, f in enumerate(floors):
        cx = x + w * (i + 0.5) / n
        lit = f == floor
        if lit:
            glow(ctx, cx, y + h / 2, h * 1.2, AMBER, 0.55)
        text(ctx, f, cx, y + h * 0.76, h * 0.66, AMBER if lit else (0.32, 0.28, 0.24), SANS, True)


def lift_arrow(ctx, x, y, w, h, direction="up", lit=True):
    """A triangular travel arrow lamp."""
    cx, cy = x + w / 2, y + h / 2
    r = min(w, h) * 0.42
    if direction == "up":
        pts = [(cx, cy - r), (cx + r, cy + r * 0.7), (cx - r, cy + r * 0.7)]
    else:
        pts = [(cx, cy + r), (cx + r, cy - r * 0.7), (cx - r, cy - r * 0.7)]
    if lit:
        glow(ctx, cx, cy, r * 2.4, (0.3, 1.0, 0.45), 0.6)
    polygon(ctx, pts)
    body(ctx, (0.45, 1.0, 0.55) if lit else (0.12, 0.25, 0.14), x, y, w, h, 0.8)


def call_panel(ctx, x, y, w, h):
    """The brushed plate beside a lift that holds its call button."""
    rounded(ctx, x, y, w, h, 2)
    body(ctx, STEEL, x, y, w, h, 1)
    for sy in (y + 3, y + h - 3):
        circle(ctx, x + w / 2, sy, 0.9)
        fill(ctx, STEEL_DARK)


def call_button(ctx, cx, cy, r, lit=False):
    button(ctx, cx, cy, r, colour=AMBER if lit else (0.85, 0.82, 0.74), lit=lit)


# Vehicles and buildings -------------------------------------------------------------------------------

def van_side(ctx, x, y, w, h, colour=(0.80, 0.80, 0.76), lights=False, words=None):
    """A panel van seen side on, cab to the left, wheels on y + h."""
    wheel = h * 0.17
    by = y + h - wheel * 1.2
    # Box body.
    rounded(ctx, x + w * 0.26, y, w * 0.74, by - y, 4)
    body(ctx, colour, x + w * 0.26, y, w * 0.74, by - y, 1.4)
    # Cab.
    polygon(ctx, [(x, by), (x, y + h * 0.42), (x + w * 0.08, y + h * 0.18), (x + w * 0.27, y + h * 0.15), (x + w * 0.27, by)])
    body(ctx, colour, x, y, w * 0.27, by - y, 1.4)
    polygon(ctx, [(x + w * 0.035, y + h * 0.42), (x + w * 0.095, y + h * 0.23), (x + w * 0.24, y + h * 0.21), (x + w * 0.24, y + h * 0.42)])
    fill(ctx, linear(x, y, x, y + h * 0.4, [(0, mix(GLASS, NIGHT, 0.4)), (1, mix(GLASS, NIGHT, 0.75))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    ctx.rectangle(x, by - h * 0.08, w, h * 0.08)
    fill(ctx, darker(colour, 0.35))
    if words:
        text(ctx, words, x + w * 0.63, y + (by - y) * 0.5, (by - y) * 0.2, (0.2, 0.3, 0.6), SANS, True, max_width=w * 0.6)
    for wx in (x + w * 0.16, x + w * 0.8):
        circle(ctx, wx, y + h - wheel, wheel)
        body(ctx, (0.06, 0.06, 0.07), wx - wheel, y + h - 2 * wheel, 2 * wheel, 2 * wheel, 1)
        circle(ctx, wx, y + h - wheel, wheel * 0.45)
        body(ctx, STEEL, wx - wheel, y + h - 2 * wheel, wheel, wheel, 0.6)
    if lights:
        glow(ctx, x + 2, by - h * 0.2, h * 0.4, AMBER, 0.7)
    ellipse(ctx, x + 3, by - h * 0.2, 2.5, 3.5)
    fill(ctx, AMBER if lights else (0.5, 0.4, 0.2))


def facade(ctx, x, y, w, h, colour=BRICK, rows=3, cols=4, lit=(), seed=61):
    """A building's front: brick with rows of windows, some lit."""
    with saved(ctx):
        ctx.rectangle(x, y, w, h)
        ctx.clip()
        bricks(ctx, x, y, w, h, colour, brick=(18, 7), seed=seed)
        ww, wh = w / cols * 0.5, h / rows * 0.5
        for r in range(rows):
            for c in range(cols):
                wx = x + w / cols * (c + 0.25)
                wy = y + h / rows * (r + 0.2)
                window(ctx, wx, wy, ww, wh, "lit" if (r, c) in lit else "dark", panes=(2, 2))
                ctx.rectangle(wx - 2, wy + wh, ww + 4, 3)
                body(ctx, CONCRETE, wx - 2, wy + wh, ww + 4, 3, 0.6)
        ctx.rectangle(x, y, w, h)
        ctx.set_source(linear(x, y, x, y + h, [(0, BLACK, 0.45), (1, BLACK, 0.1)]))
        ctx.fill()


def night_street(ctx, w, h, horizon=0.62, seed=71, kerb=None):
    """A street at night: sky, pavement from `horizon` (a fraction of h) and the road from `kerb`
    (units; by default halfway down the rest). Returns the pavement's top."""
    hy = h * horizon
    ctx.rectangle(0, 0, w, hy)
    fill(ctx, linear(0, 0, 0, hy, [(0, NIGHT_SKY), (1, (0.16, 0.14, 0.22))]))
    noise(ctx, 0, 0, w, hy * 0.5, seed, 60, WHITE, 0.5, (0.3, 0.8))
    ctx.rectangle(0, hy, w, h - hy)
    fill(ctx, (0.22, 0.22, 0.25))
    # Kerb and road.
    ry = kerb if kerb is not None else hy + (h - hy) * 0.55
    ctx.rectangle(0, ry, w, 4)
    fill(ctx, (0.42, 0.42, 0.44))
    ctx.rectangle(0, ry + 4, w, h - ry - 4)
    fill(ctx, linear(0, ry, 0, h, [(0, (0.10, 0.10, 0.12)), (1, (0.16, 0.16, 0.18))]))
    for k in range(0, int(w), 60):
        ctx.rectangle(k + 10, ry + (h - ry) * 0.55, 30, 2.5)
        fill(ctx, (0.75, 0.72, 0.55, 0.7))
    # Paving joints.
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(0.7)
    for k in range(0, int(w) + 40, 40):
        ctx.move_to(k, hy)
        ctx.line_to(k - 20, ry)
    ctx.stroke()
    return hy


def street_lamp(ctx, x, base, height, lit=True):
    ctx.rectangle(x - 2, base - height, 4, height)
    body(ctx, (0.15, 0.16, 0.18), x - 2, base - height, 4, height, 1)
    ctx.move_to(x, base - height)
    ctx.curve_to(x, base - height - 12, x + 16, base - height - 12, x + 18, base - height - 4)
    ctx.set_source_rgba(0.15, 0.16, 0.18, 1)
    ctx.set_line_width(3)
    ctx.stroke()
    lamp(ctx, x + 18, base - height, 4, "lit" if lit else "dark", socket=False)
    if lit:
        light_cone(ctx, x + 18, base - height + 3, 8, 90, height - 3, AMBER, 0.12)


# Screens, phones, computers ----------------------------------------------------------------------------

def monitor(ctx, x, y, w, h, content=None, state="on", colour=(0.16, 0.16, 0.18)):
    """A desktop computer's monitor on its stand; content(ctx, x, y, w, h) paints the screen."""
    sh = h * 0.82
    rounded(ctx, x, y, w, sh, 4)
    body(ctx, colour, x, y, w, sh, 1.3)
    screen(ctx, x + w * 0.05, y + sh * 0.07, w * 0.9, sh * 0.82, state, content, r=2)
    ctx.rectangle(x + w * 0.44, y + sh, w * 0.12, h * 0.1)
    body(ctx, colour, x + w * 0.44, y + sh, w * 0.12, h * 0.1, 1)
    rounded(ctx, x + w * 0.28, y + h * 0.92, w * 0.44, h * 0.08, 2)
    body(ctx, colour, x + w * 0.28, y + h * 0.92, w * 0.44, h * 0.08, 1)
    circle(ctx, x + w * 0.92, y + sh * 0.94, 1.4)
    fill(ctx, GREEN if state == "on" else (0.2, 0.2, 0.2))


def window_chrome(ctx, x, y, w, h, title="", colour=(0.93, 0.94, 0.96), bar=(0.20, 0.36, 0.62)):
    """An application window on a screen: title bar, then a light page. Returns the page box."""
    rounded(ctx, x, y, w, h, 3)
    fill(ctx, colour, preserve=True)
    outline(ctx, 1, (0.2, 0.2, 0.25))
    ctx.new_path()
    bh = min(24, h * 0.12)
    rounded(ctx, x, y, w, bh, 3)
    fill(ctx, bar)
    ctx.rectangle(x, y + bh - 3, w, 3)
    fill(ctx, bar)
    if title:
        text(ctx, title, x + 10, y + bh * 0.7, bh * 0.55, WHITE, SANS, True, align="left", max_width=w - 20)
    return x, y + bh, w, h - bh


def ui_button(ctx, x, y, w, h, label, colour=(0.20, 0.45, 0.80), ink=WHITE, size=None, r=4):
    """A flat on-screen button with its label."""
    rounded(ctx, x, y, w, h, r)
    fill(ctx, linear(x, y, x, y + h, [(0, lighter(colour, 0.15)), (1, darker(colour, 0.1))]), preserve=True)
    outline(ctx, 1, darker(colour, 0.4))
    ctx.new_path()
    if label:
        text(ctx, label, x + w / 2, y + h * 0.66, size or h * 0.45, ink, SANS, True, max_width=w * 0.86)


def phone_body(ctx, x, y, w, h, colour=(0.10, 0.10, 0.12), cracked=False):
    """A smartphone: rounded body, screen area left for the screens drawn over it."""
    rounded(ctx, x, y, w, h, w * 0.14)
    body(ctx, colour, x, y, w, h, 1.4)
    rounded(ctx, x + w * 0.4, y + h * 0.03, w * 0.2, h * 0.012, 1)
    fill(ctx, (0.25, 0.25, 0.28))
    if cracked:
        crack(ctx, x + w * 0.7, y + h * 0.25, w * 0.5, 81, 0.8, (0.85, 0.85, 0.85), 5)
