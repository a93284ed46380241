"""The second city's things (house, motel, hangar, dockyard) and one way to draw a whole stage.

A stage's art.py says what its scene is and how its props differ from what their names suggest:

    from artkit.city2_things import *

    ART = stage_art(__file__, scene=indoors(wall=WALLPAPER), draw={"slider": my_slider})

stage_art reads the stage.cfg beside the source and gives every image the stage names a drawing:
the background is the scene, with every hotspot the game draws at alpha 0.01 drawn under it as
the thing it is; every other image is drawn by what its prop is (a door, a cog, a note with its
words ...). draw maps a prop id (or "id#index", or an image path) to a function
draw(ctx, x, y, w, h, thing) where thing says which prop, frame and state is wanted.
"""

import json
import math
from pathlib import Path

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .render import image_sizes

WALLPAPER = (0.46, 0.40, 0.34)
CARPET = (0.34, 0.20, 0.20)
FELT = (0.16, 0.34, 0.24)
TARMAC = (0.17, 0.18, 0.21)
GRASS = (0.14, 0.24, 0.14)
NEON = (1.0, 0.35, 0.55)
ORANGE = (0.92, 0.50, 0.16)
PURPLE = (0.48, 0.26, 0.62)
COLOUR_WORDS = {"red": RED, "blue": BLUE, "green": GREEN, "yellow": YELLOW, "black": (0.10, 0.10, 0.12),
                "white": (0.92, 0.92, 0.90), "orange": ORANGE, "purple": PURPLE}


class Thing:
    """One image to draw: its prop's record, the frame (1-based, of count) or the state."""

    def __init__(self, prop, stage, frame=1, count=1, state=None, path=""):
        self.prop, self.stage, self.frame, self.count, self.state, self.path = prop, stage, frame, count, state, path
        self.id = prop.get("id", "")
        self.index = prop.get("index")
        self.clue = prop.get("clue")
        self.name = (prop.get("name") or "").strip("|")

    @property
    def t(self):
        """How far through its animation, 0 to 1."""
        return 0 if self.count <= 1 else (self.frame - 1) / (self.count - 1)

    def colour(self, default):
        return COLOUR_WORDS.get(self.prop.get("colour"), default)

    def words(self):
        return str(self.clue) if self.clue is not None else ""


def prop_box(stage, prop):
    v = prop.get("visual", {})
    w = v.get("width", 2 * v.get("radius", 30))
    h = v.get("height", 2 * v.get("radius", 30))
    return stage.width / 2 + v.get("x", 0) - w / 2, stage.height / 2 + v.get("y", 0) - h / 2, w, h


# Scenes -------------------------------------------------------------------------------------

def indoors(wall=WALLPAPER, floor=CARPET, back=(0.12, 0.16, 0.88, 0.74), walls="paper", floors="carpet", lamp=True,
            extra=None):
    """A room seen from its open side, lit by a warm ceiling lamp."""
    def wall_fn(ctx, x, y, w, h):
        if walls == "paper":
            ctx.rectangle(x, y, w, h)
            fill(ctx, wall)
            for i in range(int(w / 14) + 2):
                ctx.rectangle(x + i * 14, y, 6, h)
                fill(ctx, (*lighter(wall, 0.08), 0.5))
        elif walls == "tiles":
            tiles(ctx, x, y, w, h, wall, 14)
        elif walls == "bricks":
            bricks(ctx, x, y, w, h, wall)
        elif walls == "planks":
            planks(ctx, x, y, w, h, wall, 16, vertical=True)
        elif walls == "metal":
            metal(ctx, x, y, w, h, wall)
            for i in range(int(w / 40) + 1):
                ctx.rectangle(x + i * 40, y, 1, h)
                fill(ctx, (0, 0, 0, 0.3))
        else:
            concrete(ctx, x, y, w, h, wall)

    def floor_fn(ctx, x, y, w, h):
        if floors == "carpet":
            ctx.rectangle(x, y, w, h)
            fill(ctx, floor)
            noise(ctx, x, y, w, h, 21, w * h / 40, BLACK, 0.12, (0.4, 1.2))
        elif floors == "tiles":
            tiles(ctx, x, y, w, h, floor, 18)
        elif floors == "planks":
            planks(ctx, x, y, w, h, floor, 12)
        else:
            concrete(ctx, x, y, w, h, floor, stains=True)

    def draw(c, stage):
        ctx = c.ctx
        x0, y0, x1, y1 = room(ctx, c.w, c.h, back, wall, floor, wall_fn=wall_fn, floor_fn=floor_fn)
        skirting(ctx, x0, y1 - 5, x1 - x0, 5, darker(wall, 0.5))
        if lamp:
            pool_of_light(ctx, c.w / 2, y0 + 30, c.w * 0.45, c.h * 0.35, AMBER, 0.22)
            ctx.move_to(c.w / 2, 0)
            ctx.line_to(c.w / 2, y0 - 10)
            ctx.set_source_rgba(*NIGHT, 1)
            ctx.set_line_width(1)
            ctx.stroke()
            lamp_shade(ctx, c.w / 2, y0 - 10, 34)
        if extra:
            extra(ctx, c.w, c.h, (x0, y0, x1, y1), stage)
        vignette(ctx, c.w, c.h, 0.5)
    return draw


def lamp_shade(ctx, cx, cy, w):
    polygon(ctx, [(cx - w * 0.2, cy - w * 0.3), (cx + w * 0.2, cy - w * 0.3), (cx + w / 2, cy), (cx - w / 2, cy)])
    body(ctx, mix(PARCHMENT, AMBER, 0.3), cx - w / 2, cy - w * 0.3, w, w * 0.3, 1)
    glow(ctx, cx, cy + 2, w * 0.6, AMBER, 0.6)


def outdoors(ground=TARMAC, horizon=0.62, sky=((0.03, 0.04, 0.10), (0.14, 0.16, 0.30)), stars=True, extra=None,
             ground_fn=None):
    """A night scene outside: sky with stars, a far skyline, the ground coming towards the viewer."""
    def draw(c, stage):
        ctx = c.ctx
        hy = c.h * horizon
        ctx.rectangle(0, 0, c.w, hy)
        fill(ctx, linear(0, 0, 0, hy, [(0, sky[0]), (1, sky[1])]))
        if stars:
            r = rng(31)
            for _ in range(80):
                circle(ctx, r.uniform(0, c.w), r.uniform(0, hy * 0.7), r.uniform(0.3, 0.9))
                fill(ctx, (1, 1, 0.9, r.uniform(0.3, 0.8)))
        skyline(ctx, 0, hy, c.w, c.h * 0.12)
        ctx.rectangle(0, hy, c.w, c.h - hy)
        if ground_fn:
            with saved(ctx):
                ctx.clip()
                ground_fn(ctx, 0, hy, c.w, c.h - hy)
        else:
            concrete(ctx, 0, hy, c.w, c.h - hy, ground, 33)
        ctx.set_source(linear(0, hy, 0, c.h, [(0, BLACK, 0.55), (1, BLACK, 0.05)]))
        ctx.rectangle(0, hy, c.w, c.h - hy)
        ctx.fill()
        if extra:
            extra(ctx, c.w, c.h, hy, stage)
        vignette(ctx, c.w, c.h, 0.5)
    return draw


def skyline(ctx, x, base, w, h, seed=32):
    r = rng(seed)
    px = x
    while px < x + w:
        bw, bh = r.uniform(14, 40), r.uniform(0.3, 1) * h
        ctx.rectangle(px, base - bh, bw, bh)
        fill(ctx, (0.07, 0.08, 0.14))
        for _ in range(int(bw * bh / 60)):
            wx, wy = px + r.uniform(2, bw - 3), base - r.uniform(2, bh - 2)
            if r.random() < 0.35:
                ctx.rectangle(wx, wy, 1.5, 1.5)
                fill(ctx, (*AMBER, 0.7))
        px += bw + r.uniform(0, 6)


def surface(material="wood", colour=None, frame=None, extra=None, lit=True):
    """A close-up: the surface the player looks at, filling the view."""
    def draw(c, stage):
        ctx = c.ctx
        col = colour or {"wood": WOOD, "metal": STEEL_DARK, "felt": FELT, "paper": PAPER, "concrete": CONCRETE,
                         "tiles": (0.70, 0.74, 0.74), "carpet": CARPET, "wall": WALLPAPER, "plastic": (0.25, 0.26, 0.30),
                         "glass": (0.10, 0.14, 0.18), "tarmac": TARMAC, "bricks": BRICK}.get(material, WOOD)
        if material == "wood":
            planks(ctx, 0, 0, c.w, c.h, col, 28)
        elif material == "metal":
            metal(ctx, 0, 0, c.w, c.h, col)
            for x in range(0, int(c.w), 120):
                for y in (14, c.h - 14):
                    circle(ctx, x + 20, y, 2.2)
                    body(ctx, STEEL, x + 18, y - 2, 4, 4, 0.5)
        elif material == "tiles":
            tiles(ctx, 0, 0, c.w, c.h, col, 40)
        elif material == "bricks":
            bricks(ctx, 0, 0, c.w, c.h, col, (44, 18))
        elif material in ("concrete", "tarmac"):
            concrete(ctx, 0, 0, c.w, c.h, col)
        else:
            ctx.rectangle(0, 0, c.w, c.h)
            fill(ctx, col)
            noise(ctx, 0, 0, c.w, c.h, 41, c.w * c.h / 50, BLACK, 0.08, (0.4, 1.4))
        if frame:
            x, y, w, h = frame
            shadow(ctx, x + w / 2 + 4, y + h / 2 + 6, w * 0.6, h * 0.6, 0.5)
        if extra:
            extra(ctx, c.w, c.h, stage)
        if lit:
            pool_of_light(ctx, c.w * 0.42, c.h * 0.4, c.w * 0.6, c.h * 0.7, AMBER, 0.16)
        vignette(ctx, c.w, c.h, 0.6)
    return draw


# The things --------------------------------------------------------------------------------

def panel(ctx, x, y, w, h, colour=STEEL_DARK, r=4, rivets=True):
    rounded(ctx, x, y, w, h, r)
    body(ctx, colour, x, y, w, h, 1.4)
    if rivets:
        m = min(w, h) * 0.08 + 2
        for px, py in [(x + m, y + m), (x + w - m, y + m), (x + m, y + h - m), (x + w - m, y + h - m)]:
            circle(ctx, px, py, max(1, min(w, h) * 0.025))
            body(ctx, STEEL, px - 1, py - 1, 2, 2, 0.4)


def label_plate(ctx, cx, cy, w, h, words, colour=PARCHMENT, ink=INK, font=SANS):
    rounded(ctx, cx - w / 2, cy - h / 2, w, h, min(w, h) * 0.2)
    body(ctx, colour, cx - w / 2, cy - h / 2, w, h, 0.8)
    text_block(ctx, words, cx - w / 2 + 1, cy - h / 2, w - 2, h, h * 0.72, ink, font, True)


def note(ctx, x, y, w, h, words, colour=PAPER, angle=0, lined=True, font=SANS, pin=True):
    """A note with its writing big enough to read: the words fill the sheet."""
    m = min(w, h) * 0.05
    paper(ctx, x + m, y + m, w - 2 * m, h - 2 * m, None, colour=colour, angle=angle, lined=lined)
    size = min(h * 0.3, (w - 4 * m) / max(4, len(words) * 0.5))
    with saved(ctx):
        ctx.translate(x + w / 2, y + h / 2)
        ctx.rotate(math.radians(angle))
        text_block(ctx, words, -w / 2 + 3 * m, -h / 2 + 3 * m, w - 6 * m, h - 6 * m, size, INK, font, True)
    if pin:
        circle(ctx, x + w / 2, y + m * 2.2, max(1.5, min(w, h) * 0.035))
        body(ctx, RED, x, y, w, h, 0.6)


def cog(ctx, cx, cy, r, colour=BRASS, teeth=10, hole=True):
    pts = []
    for i in range(teeth * 4):
        a = i / (teeth * 4) * 2 * math.pi
        rr = r if (i % 4) in (1, 2) else r * 0.8
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    polygon(ctx, pts)
    if hole:
        circle(ctx, cx, cy, r * 0.22)
        ctx.set_fill_rule(1)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, lighter(colour, 0.35)), (1, darker(colour, 0.3))]),
         preserve=True)
    ctx.set_fill_rule(0)
    outline(ctx, max(0.8, r * 0.05))
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.55)
    ctx.set_source_rgba(*darker(colour, 0.4), 0.8)
    ctx.set_line_width(max(0.6, r * 0.04))
    ctx.stroke()


def sphere(ctx, cx, cy, r, colour, glow_too=False):
    if glow_too:
        glow(ctx, cx, cy, r * 1.6, colour, 0.7)
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx - r * 0.35, cy - r * 0.4, r * 1.4, [(0, lighter(colour, 0.7)), (0.5, colour), (1, darker(colour, 0.45))]),
         preserve=True)
    outline(ctx, max(0.6, r * 0.08))
    ctx.new_path()
    circle(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.2)
    fill(ctx, (1, 1, 1, 0.6))


def ring_thing(ctx, cx, cy, r, colour=BRASS, width=0.25):
    circle(ctx, cx, cy, r)
    circle(ctx, cx, cy, r * (1 - width))
    ctx.set_fill_rule(1)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, lighter(colour, 0.45)), (1, darker(colour, 0.35))]),
         preserve=True)
    ctx.set_fill_rule(0)
    outline(ctx, max(0.6, r * 0.05))
    ctx.new_path()


def needle(ctx, cx, cy, length, angle, colour, width=3):
    """A gauge hand from (cx, cy), pointing at angle degrees (0 up)."""
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    px, py = -dy, dx
    polygon(ctx, [(cx - dx * length * 0.15 + px * width, cy - dy * length * 0.15 + py * width),
                  (cx + dx * length, cy + dy * length),
                  (cx - dx * length * 0.15 - px * width, cy - dy * length * 0.15 - py * width)])
    body(ctx, colour, cx - length, cy - length, 2 * length, 2 * length, 0.8)
    circle(ctx, cx, cy, width * 1.1)
    body(ctx, STEEL, cx - width, cy - width, 2 * width, 2 * width, 0.6)


def knob(ctx, cx, cy, w, h, colour=STEEL, grip=RED):
    rounded(ctx, cx - w / 2, cy - h / 2, w, h, min(w, h) * 0.3)
    body(ctx, grip, cx - w / 2, cy - h / 2, w, h, 1)
    ctx.set_source_rgba(*darker(grip, 0.5), 0.8)
    ctx.set_line_width(0.8)
    for k in (-0.25, 0, 0.25):
        if w < h:
            ctx.move_to(cx - w * 0.3, cy + k * h)
            ctx.line_to(cx + w * 0.3, cy + k * h)
        else:
            ctx.move_to(cx + k * w, cy - h * 0.3)
            ctx.line_to(cx + k * w, cy + h * 0.3)
    ctx.stroke()


def groove(ctx, x, y, w, h):
    rounded(ctx, x, y, w, h, min(w, h) / 2)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.02, 0.02, 0.03)), (1, (0.16, 0.16, 0.18))]), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()


def plane(ctx, x, y, w, h, colour=(0.85, 0.86, 0.88), lit=False, stripe=RED):
    """A small cargo plane side on, nose to the right."""
    fy = y + h * 0.45
    # Tail.
    polygon(ctx, [(x + w * 0.02, y + h * 0.05), (x + w * 0.12, y + h * 0.05), (x + w * 0.24, fy), (x + w * 0.04, fy)])
    body(ctx, colour, x, y, w * 0.2, h * 0.45, 1.2)
    # Fuselage.
    ctx.move_to(x + w * 0.04, fy - h * 0.02)
    ctx.line_to(x + w * 0.8, fy - h * 0.14)
    ctx.curve_to(x + w * 0.95, fy - h * 0.14, x + w, fy + h * 0.05, x + w * 0.98, fy + h * 0.12)
    ctx.line_to(x + w * 0.8, fy + h * 0.2)
    ctx.line_to(x + w * 0.2, fy + h * 0.16)
    ctx.close_path()
    body(ctx, colour, x, fy - h * 0.15, w, h * 0.35, 1.3)
    ctx.move_to(x + w * 0.1, fy + h * 0.02)
    ctx.line_to(x + w * 0.9, fy + h * 0.0)
    ctx.set_source_rgba(*stripe, 1)
    ctx.set_line_width(h * 0.04)
    ctx.stroke()
    for i in range(6):
        circle(ctx, x + w * (0.35 + i * 0.07), fy - h * 0.06, h * 0.025)
        fill(ctx, lighter(AMBER, 0.3) if lit else mix(GLASS, NIGHT, 0.5))
    polygon(ctx, [(x + w * 0.84, fy - h * 0.12), (x + w * 0.92, fy - h * 0.1), (x + w * 0.9, fy - h * 0.03), (x + w * 0.83, fy - h * 0.04)])
    fill(ctx, mix(GLASS, NIGHT, 0.4), preserve=True)
    outline(ctx, 0.6)
    ctx.new_path()
    # Wing and engine.
    polygon(ctx, [(x + w * 0.42, fy), (x + w * 0.62, fy), (x + w * 0.5, fy + h * 0.45), (x + w * 0.4, fy + h * 0.45)])
    body(ctx, darker(colour, 0.12), x + w * 0.4, fy, w * 0.2, h * 0.45, 1.2)
    rounded(ctx, x + w * 0.52, fy + h * 0.08, w * 0.14, h * 0.12, h * 0.05)
    body(ctx, STEEL_DARK, x + w * 0.52, fy, w * 0.14, h * 0.12, 1)
    # Wheels.
    for wx in (x + w * 0.3, x + w * 0.78):
        ctx.move_to(wx, fy + h * 0.18)
        ctx.line_to(wx, fy + h * 0.42)
        ctx.set_source_rgba(*STEEL_DARK, 1)
        ctx.set_line_width(1.4)
        ctx.stroke()
        circle(ctx, wx, y + h - h * 0.08, h * 0.08)
        fill(ctx, NIGHT)
    if lit:
        glow(ctx, x + w * 0.98, fy + h * 0.05, h * 0.3, YELLOW, 0.6)
        glow(ctx, x + w * 0.05, y + h * 0.06, h * 0.12, RED, 0.8)


def building(ctx, x, y, w, h, colour=(0.30, 0.32, 0.38), roof="flat", windows=0, lit=True):
    if roof == "arch":
        ctx.move_to(x, y + h)
        ctx.line_to(x, y + h * 0.3)
        ctx.curve_to(x + w * 0.2, y - h * 0.05, x + w * 0.8, y - h * 0.05, x + w, y + h * 0.3)
        ctx.line_to(x + w, y + h)
        ctx.close_path()
    else:
        ctx.rectangle(x, y, w, h)
    body(ctx, colour, x, y, w, h, 1.4, vertical=False, amount=0.15)
    if roof == "arch":
        for i in range(1, 8):
            ctx.move_to(x + w * i / 8, y + h * 0.05)
            ctx.line_to(x + w * i / 8, y + h)
        ctx.set_source_rgba(0, 0, 0, 0.2)
        ctx.set_line_width(0.8)
        ctx.stroke()
    r = rng(int(x + y))
    for i in range(windows):
        wx = x + w * (0.1 + 0.8 * (i + 0.5) / windows) - 5
        window(ctx, wx, y + h * 0.3, 10, 12, "lit" if lit and r.random() < 0.6 else "dark", panes=(1, 2))


def newspaper_thing(ctx, x, y, w, h, headline="DAILY NEWS"):
    rounded(ctx, x, y, w, h, 1)
    fill(ctx, linear(x, y, x + w, y + h, [(0, (0.90, 0.88, 0.82)), (1, (0.76, 0.74, 0.68))]), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    text(ctx, headline, x + w / 2, y + h * 0.2, h * 0.14, INK, SERIF, True, max_width=w * 0.9)
    for i in range(6):
        ctx.rectangle(x + w * 0.08, y + h * (0.32 + i * 0.1), w * (0.84 if i % 3 else 0.5), h * 0.03)
        fill(ctx, (0.3, 0.3, 0.3, 0.5))


def bell_thing(ctx, x, y, w, h, pieces=3):
    """A reception bell: brass dome on a dark base, its pieces missing until it is mended."""
    cx = x + w / 2
    base = y + h * 0.82
    rounded(ctx, x + w * 0.1, base, w * 0.8, h * 0.14, 2)
    body(ctx, WOOD_DARK, x, base, w, h * 0.14, 1)
    segs = [(math.pi, math.pi * 1.33), (math.pi * 1.33, math.pi * 1.67), (math.pi * 1.67, math.pi * 2)]
    rx, ry = w * 0.36, h * 0.62
    for i, (a0, a1) in enumerate(segs):
        ctx.move_to(cx, base)
        ctx.arc(cx, base, 1, a0, a0)
        with saved(ctx):
            ctx.translate(cx, base)
            ctx.scale(rx, ry)
            ctx.move_to(0, 0)
            ctx.arc(0, 0, 1, a0, a1)
            ctx.close_path()
        if i < pieces:
            body(ctx, BRASS, cx - rx, base - ry, 2 * rx, ry, 1)
        else:
            ctx.set_source_rgba(*NIGHT, 0.6)
            ctx.set_line_width(0.8)
            ctx.set_dash([2, 2])
            ctx.stroke()
            ctx.set_dash([])
    circle(ctx, cx, base - ry - 3, 3.5)
    body(ctx, STEEL, cx - 3, base - ry - 6, 6, 6, 0.8)


def record(ctx, cx, cy, r, label=RED, piece=None):
    """A vinyl record, or one quarter of it (piece 1-4: top left, top right, bottom right, bottom left)."""
    with saved(ctx):
        if piece:
            a0 = {1: math.pi, 2: math.pi * 1.5, 3: 0, 4: math.pi * 0.5}[piece]
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, r, a0, a0 + math.pi / 2)
            ctx.close_path()
            ctx.clip()
        circle(ctx, cx, cy, r)
        fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, (0.22, 0.22, 0.25)), (1, (0.04, 0.04, 0.05))]), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        for k in range(5):
            circle(ctx, cx, cy, r * (0.45 + k * 0.11))
            ctx.set_source_rgba(1, 1, 1, 0.08)
            ctx.set_line_width(0.6)
            ctx.stroke()
        circle(ctx, cx, cy, r * 0.32)
        fill(ctx, label)
        circle(ctx, cx, cy, r * 0.05)
        fill(ctx, NIGHT)
    if piece:
        a0 = {1: math.pi, 2: math.pi * 1.5, 3: 0, 4: math.pi * 0.5}[piece]
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a0 + math.pi / 2)
        ctx.close_path()
        outline(ctx, 1)
        ctx.new_path()


def suitcase_thing(ctx, x, y, w, h, state="closed", colour=(0.42, 0.22, 0.14)):
    hh = h * 0.15
    rounded(ctx, x + w * 0.38, y, w * 0.24, hh * 1.4, hh * 0.5)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(max(1.5, hh * 0.35))
    ctx.stroke()
    rounded(ctx, x, y + hh, w, h - hh, min(w, h) * 0.08)
    body(ctx, colour, x, y + hh, w, h - hh, 1.4)
    for sx in (x + w * 0.2, x + w * 0.8):
        ctx.rectangle(sx - w * 0.03, y + hh, w * 0.06, h - hh)
        body(ctx, darker(colour, 0.3), sx - 2, y, 4, h, 0.6)
    for lx in (x + w * 0.3, x + w * 0.7):
        rounded(ctx, lx - w * 0.04, y + hh + 2, w * 0.08, h * 0.1, 1)
        body(ctx, BRASS, lx - 3, y + hh, 6, h * 0.1, 0.6)


def wardrobe_thing(ctx, x, y, w, h, state="closed"):
    cabinet(ctx, x, y, w, h, state, WOOD, doors=2)


def vent_thing(ctx, x, y, w, h, state="closed", colour=(0.78, 0.78, 0.76)):
    if state == "open":
        rounded(ctx, x, y, w, h, 2)
        fill(ctx, radial(x + w / 2, y + h / 2, max(w, h), [(0, (0.10, 0.10, 0.12)), (1, (0.01, 0.01, 0.02))]),
             preserve=True)
        outline(ctx, 1.2)
        ctx.new_path()
        return
    rounded(ctx, x, y, w, h, 2)
    body(ctx, colour, x, y, w, h, 1.2)
    n = max(3, int(h / 6))
    for i in range(n):
        yy = y + h * (0.15 + 0.7 * i / max(1, n - 1))
        rounded(ctx, x + w * 0.12, yy - 1, w * 0.76, 2, 1)
        fill(ctx, darker(colour, 0.6))
    for px, py in [(x + 3, y + 3), (x + w - 3, y + 3), (x + 3, y + h - 3), (x + w - 3, y + h - 3)]:
        circle(ctx, px, py, 1.3)
        body(ctx, STEEL_DARK, px - 1, py - 1, 2, 2, 0.4)


def hatch_thing(ctx, x, y, w, h, state="closed", colour=STEEL_DARK):
    if state == "open":
        rounded(ctx, x, y, w, h, 3)
        fill(ctx, (0.03, 0.03, 0.05), preserve=True)
        outline(ctx, 1.4)
        ctx.new_path()
        return
    panel(ctx, x, y, w, h, colour, 3)
    rounded(ctx, x + w * 0.4, y + h * 0.44, w * 0.2, h * 0.12, 2)
    body(ctx, STEEL, x + w * 0.4, y + h * 0.44, w * 0.2, h * 0.12, 0.8)


def table_thing(ctx, x, y, w, h, colour=WOOD, cloth=None):
    """A table seen from the room: its top as a band in perspective, legs below."""
    th = h * 0.3
    polygon(ctx, [(x + w * 0.08, y), (x + w * 0.92, y), (x + w, y + th), (x, y + th)])
    body(ctx, cloth or lighter(colour, 0.1), x, y, w, th, 1.2)
    ctx.rectangle(x, y + th, w, h * 0.08)
    body(ctx, darker(colour, 0.2), x, y + th, w, h * 0.08, 1)
    for lx in (x + w * 0.05, x + w * 0.9):
        ctx.rectangle(lx, y + th + h * 0.08, w * 0.05, h - th - h * 0.08)
        body(ctx, darker(colour, 0.3), lx, y, w * 0.05, h, 1, vertical=False)


def glass_case(ctx, x, y, w, h, inside=None):
    if inside:
        inside(ctx, x, y, w, h)
    rounded(ctx, x, y, w, h, 2)
    fill(ctx, (*GLASS, 0.18), preserve=True)
    outline(ctx, 1.4, STEEL)
    ctx.new_path()
    polygon(ctx, [(x + w * 0.1, y + h), (x + w * 0.3, y), (x + w * 0.38, y), (x + w * 0.18, y + h)])
    fill(ctx, (1, 1, 1, 0.12))


def gun_thing(ctx, x, y, w, h, colour=(0.25, 0.25, 0.28)):
    polygon(ctx, [(x, y + h * 0.2), (x + w, y + h * 0.2), (x + w, y + h * 0.45), (x + w * 0.4, y + h * 0.45),
                  (x + w * 0.35, y + h), (x + w * 0.15, y + h), (x + w * 0.2, y + h * 0.45), (x, y + h * 0.45)])
    body(ctx, colour, x, y, w, h, 1.2)


def balloon(ctx, cx, cy, r, colour=RED):
    ellipse(ctx, cx, cy, r * 0.85, r)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.4, r * 1.4, [(0, lighter(colour, 0.5)), (1, darker(colour, 0.3))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    polygon(ctx, [(cx - 2, cy + r + 2), (cx + 2, cy + r + 2), (cx, cy + r - 1)])
    fill(ctx, darker(colour, 0.2))


def mug(ctx, x, y, w, h, colour=(0.86, 0.86, 0.82), words=None):
    circle(ctx, x + w * 0.82, y + h * 0.5, h * 0.22)
    ctx.set_source_rgba(*darker(colour, 0.2), 1)
    ctx.set_line_width(h * 0.08)
    ctx.stroke()
    rounded(ctx, x + w * 0.1, y + h * 0.1, w * 0.65, h * 0.85, w * 0.08)
    body(ctx, colour, x + w * 0.1, y, w * 0.65, h, 1.2, vertical=False)
    ellipse(ctx, x + w * 0.425, y + h * 0.12, w * 0.3, h * 0.05)
    fill(ctx, (0.35, 0.2, 0.1))
    if words:
        text_block(ctx, words, x + w * 0.14, y + h * 0.25, w * 0.57, h * 0.55, h * 0.2, INK, SANS, True)


def thermometer_thing(ctx, x, y, w, h):
    cx = x + w / 2
    rounded(ctx, cx - w * 0.18, y, w * 0.36, h * 0.85, w * 0.18)
    body(ctx, (0.85, 0.86, 0.88), cx - w * 0.18, y, w * 0.36, h * 0.85, 1)
    rounded(ctx, cx - w * 0.05, y + h * 0.35, w * 0.1, h * 0.5, w * 0.05)
    fill(ctx, RED)
    circle(ctx, cx, y + h * 0.88, w * 0.22)
    body(ctx, RED, cx - w * 0.22, y + h * 0.66, w * 0.44, w * 0.44, 1)
    for i in range(6):
        ctx.rectangle(cx + w * 0.08, y + h * (0.1 + i * 0.12), w * 0.08, 0.8)
        fill(ctx, INK)


def wool(ctx, cx, cy, r, colour=(0.80, 0.25, 0.40)):
    sphere(ctx, cx, cy, r, colour)
    ctx.set_source_rgba(*darker(colour, 0.35), 0.8)
    ctx.set_line_width(max(0.6, r * 0.08))
    for k in range(5):
        with saved(ctx):
            ctx.translate(cx, cy)
            ctx.rotate(k * 0.7)
            ctx.scale(1, 0.45)
            circle(ctx, 0, 0, r * 0.9)
        ctx.stroke()


def windsock(ctx, x, y, w, h, blow=1.0):
    ctx.move_to(x + 2, y + h)
    ctx.line_to(x + 2, y)
    ctx.set_source_rgba(*STEEL, 1)
    ctx.set_line_width(2)
    ctx.stroke()
    L = (w - 4) * blow
    droop = h * 0.25 * (1 - blow)
    for i in range(5):
        x0 = x + 3 + L * i / 5
        x1 = x + 3 + L * (i + 1) / 5
        t0, t1 = 1 - i * 0.1, 1 - (i + 1) * 0.1
        polygon(ctx, [(x0, y + 2 + droop * i / 5), (x1, y + 2 + droop * (i + 1) / 5), (x1, y + 2 + h * 0.3 * t1 + droop * (i + 1) / 5),
                      (x0, y + 2 + h * 0.3 * t0 + droop * i / 5)])
        body(ctx, ORANGE if i % 2 == 0 else WHITE, x0, y, x1 - x0, h * 0.3, 0.8)


def disc(ctx, cx, cy, r, colour=STEEL, mark=None):
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, lighter(colour, 0.5)), (1, darker(colour, 0.35))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.7)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(0.8)
    ctx.stroke()
    if mark:
        text(ctx, mark, cx, cy + r * 0.22, r * 0.6, INK, SANS, True, max_width=r * 1.2)


def map_thing(ctx, x, y, w, h):
    paper(ctx, x, y, w, h, None, colour=(0.88, 0.84, 0.70), fold=True)
    ctx.set_source_rgba(*BLUE, 0.5)
    ctx.set_line_width(1)
    ctx.move_to(x + w * 0.1, y + h * 0.7)
    ctx.curve_to(x + w * 0.4, y + h * 0.3, x + w * 0.6, y + h * 0.9, x + w * 0.9, y + h * 0.3)
    ctx.stroke()
    ctx.set_source_rgba(*RED, 0.9)
    ctx.set_dash([2, 2])
    ctx.move_to(x + w * 0.2, y + h * 0.3)
    ctx.line_to(x + w * 0.75, y + h * 0.65)
    ctx.stroke()
    ctx.set_dash([])
    text(ctx, "X", x + w * 0.78, y + h * 0.72, h * 0.2, RED, SANS, True)


def mirror_thing(ctx, x, y, w, h):
    rounded(ctx, x, y, w, h, min(w, h) * 0.1)
    body(ctx, STEEL, x, y, w, h, 1.2)
    rounded(ctx, x + 4, y + 4, w - 8, h - 8, min(w, h) * 0.08)
    fill(ctx, linear(x, y, x + w, y + h, [(0, (0.55, 0.65, 0.72)), (1, (0.25, 0.32, 0.40))]))
    polygon(ctx, [(x + w * 0.2, y + h - 4), (x + w * 0.5, y + 4), (x + w * 0.6, y + 4), (x + w * 0.3, y + h - 4)])
    fill(ctx, (1, 1, 1, 0.15))


def spinner(ctx, cx, cy, r, words=None, colour=(0.75, 0.62, 0.30)):
    """A turning knob with a pointer at its top and a word under the pointer."""
    circle(ctx, cx, cy, r)
    body(ctx, colour, cx - r, cy - r, 2 * r, 2 * r, 1.2)
    circle(ctx, cx, cy, r * 0.75)
    fill(ctx, darker(colour, 0.15))
    polygon(ctx, [(cx, cy - r * 0.98), (cx - r * 0.18, cy - r * 0.62), (cx + r * 0.18, cy - r * 0.62)])
    fill(ctx, RED)
    if words:
        text(ctx, words, cx, cy + r * 0.12, r * 0.42, INK, SANS, True, max_width=r * 1.4)


def fallback(ctx, x, y, w, h, thing):
    """Anything without a drawing of its own: a solid object in a material its name suggests."""
    colour = thing.colour(STEEL_DARK)
    rounded(ctx, x + 1, y + 1, w - 2, h - 2, min(w, h) * 0.12)
    body(ctx, colour, x, y, w, h, 1.2)
    if thing.words():
        label_plate(ctx, x + w / 2, y + h / 2, w * 0.8, min(h * 0.5, 24), thing.words())


# Guessing what a prop is from its id and name --------------------------------------------------

def _has(thing, *words):
    s = (thing.id + " " + thing.name).lower()
    return any(w.lower() in s for w in words)


def auto_draw(ctx, x, y, w, h, thing):
    """Draws a prop as what its id and name say it is."""
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) / 2
    state = thing.state or ""
    words = thing.words()
    if _has(thing, "door") and not _has(thing, "controls"):
        door(ctx, x + 2, y + 2, w - 4, h - 2, "open" if "open" in (thing.id + state).lower() else "closed")
    elif _has(thing, "note", "paper", "page", "diary", "logbook", "book", "clue", "mark", "message", "card"):
        note(ctx, x, y, w, h, words or "", lined=not _has(thing, "card"))
    elif _has(thing, "cog", "gear"):
        cog(ctx, cx, cy, r * 0.95)
    elif _has(thing, "ball", "marble", "egg"):
        sphere(ctx, cx, cy, r * 0.8, thing.colour(lighter(YELLOW, 0.3)), glow_too=_has(thing, "glow"))
    elif _has(thing, "ring"):
        ring_thing(ctx, cx, cy, r * 0.9)
    elif _has(thing, "vent"):
        vent_thing(ctx, x, y, w, h, "open" if "open" in thing.id.lower() else "closed")
    elif _has(thing, "hatch"):
        hatch_thing(ctx, x, y, w, h, "open" if "open" in (thing.id + state).lower() else "closed")
    elif _has(thing, "button"):
        button(ctx, cx, cy, r * 0.7, thing.colour(RED), lit="lit" in state or "on" == state, label=words or None)
    elif _has(thing, "lamp", "light"):
        lamp(ctx, cx, cy, r * 0.6, "lit" if state in ("", "on", "lit") else "dark", thing.colour(AMBER), "indicator")
    elif _has(thing, "socket"):
        lamp(ctx, cx, cy, r * 0.6, "dark", AMBER, "indicator")
    elif _has(thing, "key"):
        key(ctx, x + w * 0.2, cy, w * 0.7, 0)
    elif _has(thing, "screen", "monitor", "computer", "laptop", "radar"):
        screen(ctx, x + 2, y + 2, w - 4, h - 4, "on", lambda c2, a, b, cw, ch: text_block(
            c2, words, a + 3, b + 3, cw - 6, ch - 6, ch * 0.3, PHOSPHOR, MONO, True) if words else None)
    elif _has(thing, "crate"):
        crate(ctx, x + 1, y + 1, w - 2, h - 2)
    elif _has(thing, "box", "container", "case"):
        box(ctx, x + 1, y + h * 0.1, w - 2, h * 0.88, "open" if "open" in (thing.id + state).lower() else "closed",
            thing.colour(WOOD))
    elif _has(thing, "drawer"):
        drawer(ctx, x, y, w, h)
    elif _has(thing, "plate", "sign", "label"):
        label_plate(ctx, cx, cy, w * 0.95, h * 0.9, words or "", (0.75, 0.72, 0.62))
    elif _has(thing, "car"):
        car(ctx, x, y, w, h, state="dark")
    elif _has(thing, "plane"):
        plane(ctx, x, y, w, h, lit="on" in thing.id.lower())
    elif _has(thing, "slider"):
        knob(ctx, cx, cy, w * 0.8, h * 0.8)
    elif _has(thing, "track"):
        groove(ctx, x + 2, cy - h * 0.2, w - 4, h * 0.4)
    elif _has(thing, "table"):
        table_thing(ctx, x, y, w, h)
    elif _has(thing, "map"):
        map_thing(ctx, x, y, w, h)
    elif _has(thing, "disc"):
        disc(ctx, cx, cy, r * 0.9)
    elif _has(thing, "wool", "string"):
        wool(ctx, cx, cy, r * 0.7)
    elif _has(thing, "thermometer"):
        thermometer_thing(ctx, x + w * 0.2, y, w * 0.6, h)
    elif _has(thing, "newspaper"):
        newspaper_thing(ctx, x, y, w, h)
    elif _has(thing, "record"):
        record(ctx, cx, cy, r * 0.95)
    elif _has(thing, "balloon"):
        balloon(ctx, cx, cy, r * 0.85)
    elif _has(thing, "mirror"):
        mirror_thing(ctx, x, y, w, h)
    elif _has(thing, "spinner"):
        spinner(ctx, cx, cy, r * 0.9, words.replace("^", "").strip() or None)
    elif _has(thing, "suitcase"):
        suitcase_thing(ctx, x, y, w, h)
    elif _has(thing, "window"):
        window(ctx, x, y, w, h, "lit")
    elif _has(thing, "windsock"):
        windsock(ctx, x, y, w, h)
    else:
        fallback(ctx, x, y, w, h, thing)


# The stage -------------------------------------------------------------------------------------

def _images(folder, definition, stage):
    """Image path -> Thing, for every image the stage names."""
    out = {}
    root = Path(__file__).resolve().parent.parent.parent
    for prop in definition.get("props", []):
        v = prop.get("visual", {})
        kind = v.get("type")
        if kind == "texture" and v.get("path"):
            out.setdefault(v["path"], Thing(prop, stage, path=v["path"]))
        elif kind == "animation" and v.get("path"):
            first = Path(v["path"])
            n = v.get("count", 1)
            for i in range(1, n + 1):
                p = str(first.parent / f"{i}{first.suffix}")
                out.setdefault(p, Thing(prop, stage, i, n, path=p))
        elif kind == "states":
            for state, record in v.get("states", {}).items():
                path = record.get("path")
                if not path:
                    continue
                full = root / path
                try:
                    p = str(full.relative_to(folder))
                except ValueError:
                    p = path
                out.setdefault(p, Thing(prop, stage, state=state, path=p))
    return out


def _key(thing):
    return f"{thing.id}#{thing.index}" if thing.index is not None else thing.id


def stage_art(art_file, scene, draw=None, under=None, hotspots=False, skip_under=("surface",)):
    """The ART table of one stage: scene(c, stage) for the background; draw as the module says.
    under maps a prop id to a drawing laid on the background at that prop's box (for props the
    script hides or draws at alpha 0.01); hotspots draws every alpha 0.01 prop there by itself."""
    from .render import StageInfo
    folder = Path(art_file).resolve().parent
    definition = json.loads((folder / "stage.cfg").read_text())
    stage = StageInfo(folder, definition)
    draw = draw or {}
    under = dict(under or {})
    images = _images(folder, definition, stage)
    faint = []
    for prop in definition.get("props", []):
        v = prop.get("visual", {})
        if hotspots and v.get("alpha") is not None and v["alpha"] < 0.05 and prop.get("id") not in skip_under:
            faint.append(prop)

    def pick(thing):
        for k in (thing.path, _key(thing), thing.id):
            if k in draw:
                return draw[k]
        return auto_draw

    def background(c):
        scene(c, stage)
        done = set()
        for prop in definition.get("props", []):
            pid = prop.get("id")
            k = f"{pid}#{prop.get('index')}" if prop.get("index") is not None else pid
            fn = under.get(k) or under.get(pid)
            is_faint = prop in faint
            if not fn and not is_faint:
                continue
            x, y, w, h = prop_box(stage, prop)
            if (x, y, w, h, pid) in done:
                continue
            done.add((x, y, w, h, pid))
            path = prop.get("visual", {}).get("path", "")
            t = Thing(prop, stage, path=path)
            (fn or pick(t))(c.ctx, x, y, w, h, t)

    def drawing(thing):
        return lambda c: pick(thing)(c.ctx, 0, 0, c.w, c.h, thing)

    art = {}
    bg_paths = [p.get("visual", {}).get("path") for p in definition.get("props", []) if p.get("id") == "background"]
    for path, thing in images.items():
        art[path] = background if path in bg_paths else drawing(thing)
    return art




def book_thing(ctx, x, y, w, h, colour=(0.35, 0.12, 0.10)):
    """A closed book lying flat, seen a little from above."""
    polygon(ctx, [(x + w * 0.1, y + h * 0.1), (x + w, y + h * 0.1), (x + w * 0.9, y + h * 0.85), (x, y + h * 0.85)])
    body(ctx, colour, x, y, w, h, 1)
    polygon(ctx, [(x, y + h * 0.85), (x + w * 0.9, y + h * 0.85), (x + w * 0.9, y + h), (x, y + h)])
    fill(ctx, PAPER, preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()


def keypad_grid(ctx, x, y, w, h, rows=2, columns=6):
    for r in range(rows):
        for c in range(columns):
            cx, cy = x + (c + 0.5) * w / columns, y + (r + 0.5) * h / rows
            circle(ctx, cx, cy, min(w / columns, h / rows) * 0.3)
            fill(ctx, (0.08, 0.08, 0.1))


def motel_picture(ctx, x, y, w, h):
    """What the TV shows: the motel's neon sign at night."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0.04, 0.04, 0.10))
    glow(ctx, x + w / 2, y + h / 2, w * 0.5, NEON, 0.35)
    text(ctx, "MOTEL", x + w / 2, y + h * 0.62, h * 0.32, lighter(NEON, 0.4), SANS, True, max_width=w * 0.85)


def cross_plate(ctx, x, y, w, h):
    """A glass plate with a cross etched on it, to lay over something and read through."""
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 4)
    fill(ctx, (*GLASS, 0.35), preserve=True)
    outline(ctx, 1.4, STEEL)
    ctx.new_path()
    ctx.set_source_rgba(*RED, 0.9)
    ctx.set_line_width(max(2, min(w, h) * 0.05))
    ctx.move_to(x + w / 2, y + 6)
    ctx.line_to(x + w / 2, y + h - 6)
    ctx.move_to(x + 6, y + h / 2)
    ctx.line_to(x + w - 6, y + h / 2)
    ctx.stroke()


def laptop(ctx, x, y, w, h):
    sh = h * 0.62
    rounded(ctx, x + w * 0.1, y, w * 0.8, sh, 3)
    body(ctx, (0.18, 0.18, 0.20), x, y, w, sh, 1.2)
    screen(ctx, x + w * 0.14, y + sh * 0.08, w * 0.72, sh * 0.82, "off")
    polygon(ctx, [(x + w * 0.1, y + sh), (x + w * 0.9, y + sh), (x + w, y + h), (x, y + h)])
    body(ctx, (0.30, 0.30, 0.33), x, y + sh, w, h - sh, 1.2)


def cabinet_small(ctx, x, y, w, h):
    ctx.rectangle(x + 2, y + 10, w - 4, h - 12)
    body(ctx, WOOD, x, y + 10, w, h - 12, 1.2)
    drawer(ctx, x + 8, y + 18, w - 16, (h - 30) / 2, "closed", WOOD)
    drawer(ctx, x + 8, y + 22 + (h - 30) / 2, w - 16, (h - 30) / 2, "closed", WOOD)


def drawer_inside(ctx, x, y, w, h):
    polygon(ctx, [(x, y), (x + w, y), (x + w - 20, y + h), (x + 20, y + h)])
    fill(ctx, linear(x, y, x, y + h, [(0, (0.12, 0.08, 0.05)), (1, (0.25, 0.16, 0.10))]), preserve=True)
    outline(ctx, 1.4)
    ctx.new_path()


def stairs(ctx, x, y, w, h):
    n = 7
    for i in range(n):
        sy = y + h * i / n
        ctx.rectangle(x + w * 0.1 * (n - i) / n, sy, w * (1 - 0.1 * (n - i) / n), h / n)
        body(ctx, WOOD, x, sy, w, h / n, 1)
    ctx.move_to(x + 4, y + h)
    ctx.line_to(x + w - 4, y)
    ctx.set_source_rgba(*WOOD_DARK, 1)
    ctx.set_line_width(3)
    ctx.stroke()


def ring_ellipse(ctx, x, y, w, h, colour=(0.85, 0.30, 0.25)):
    ellipse(ctx, x + w / 2, y + h / 2, w * 0.48, h * 0.44)
    ellipse(ctx, x + w / 2, y + h / 2, w * 0.34, h * 0.26)
    ctx.set_fill_rule(1)
    fill(ctx, colour, preserve=True)
    ctx.set_fill_rule(0)
    outline(ctx, 1)
    ctx.new_path()


def gauge_face(ctx, cx, cy, r):
    """A round gauge with a tick at every eighth of a turn."""
    dial(ctx, cx, cy, r, 0, 8, STEEL, PARCHMENT, pointer=darker(PARCHMENT, 0.05))


def gauge_hand(ctx, x, y, w, h, colour, reach=1.0):
    """A hand drawn upright from the image's centre, where the game turns it; reach is its length
    as a share of the half height (a short hand leaves a long one under it in sight)."""
    cx, cy = x + w / 2, y + h / 2
    polygon(ctx, [(cx - w * 0.42, cy), (cx, cy - (h / 2 - 1) * reach), (cx + w * 0.42, cy), (cx + w * 0.2, cy + h * 0.12),
                  (cx - w * 0.2, cy + h * 0.12)])
    body(ctx, colour, x, y, w, h, 0.8)
    circle(ctx, cx, cy, w * 0.45)
    body(ctx, colour, cx - w / 2, cy - w / 2, w, w, 0.6)


def gauge_panel(ctx, x, y, w, h):
    panel(ctx, x, y, w, h, STEEL_DARK, 4)
    for i in range(4):
        gx = x + w * (0.15 + 0.233 * i)
        circle(ctx, gx, y + h * 0.45, w * 0.1)
        fill(ctx, PARCHMENT, preserve=True)
        outline(ctx, 0.6)
        ctx.new_path()


def news_box(ctx, x, y, w, h, window=True):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, min(w, h) * 0.08)
    body(ctx, (0.20, 0.35, 0.60), x, y, w, h, 1.4)
    label_plate(ctx, x + w / 2, y + h * 0.1, w * 0.8, h * 0.1, "NEWS", PARCHMENT)
    if window:
        rounded(ctx, x + w * 0.15, y + h * 0.22, w * 0.7, h * 0.4, 2)
        fill(ctx, (*GLASS, 0.4), preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
    rounded(ctx, x + w * 0.7, y + h * 0.7, w * 0.1, h * 0.1, 1)
    fill(ctx, NIGHT)


def keyhole(ctx, x, y, w, h):
    circle(ctx, x + w / 2, y + h / 2, min(w, h) * 0.48)
    body(ctx, BRASS, x, y, w, h, 1)
    circle(ctx, x + w / 2, y + h * 0.42, min(w, h) * 0.14)
    fill(ctx, NIGHT)
    polygon(ctx, [(x + w * 0.45, y + h * 0.45), (x + w * 0.55, y + h * 0.45), (x + w * 0.6, y + h * 0.75), (x + w * 0.4, y + h * 0.75)])
    fill(ctx, NIGHT)


def pencil(ctx, x, y, w, h):
    polygon(ctx, [(x + 4, y + h * 0.3), (x + w * 0.85, y + h * 0.3), (x + w - 2, y + h / 2), (x + w * 0.85, y + h * 0.7), (x + 4, y + h * 0.7)])
    body(ctx, YELLOW, x, y, w, h, 1)
    polygon(ctx, [(x + w * 0.93, y + h * 0.42), (x + w - 2, y + h / 2), (x + w * 0.93, y + h * 0.58)])
    fill(ctx, INK)


def painting(ctx, x, y, w, h):
    """A framed landscape: hills under an evening sky."""
    ctx.rectangle(x, y, w, h)
    body(ctx, BRASS, x, y, w, h, 1.2)
    m = max(3, w * 0.06)
    ctx.rectangle(x + m, y + m, w - 2 * m, h - 2 * m)
    fill(ctx, linear(0, y, 0, y + h, [(0, (0.95, 0.60, 0.35)), (1, (0.45, 0.30, 0.50))]))
    with saved(ctx):
        ctx.rectangle(x + m, y + m, w - 2 * m, h - 2 * m)
        ctx.clip()
        ctx.move_to(x, y + h * 0.75)
        ctx.curve_to(x + w * 0.3, y + h * 0.45, x + w * 0.6, y + h * 0.9, x + w, y + h * 0.6)
        ctx.line_to(x + w, y + h)
        ctx.line_to(x, y + h)
        ctx.close_path()
        fill(ctx, (0.20, 0.35, 0.25))
        circle(ctx, x + w * 0.7, y + h * 0.35, h * 0.1)
        fill(ctx, (1.0, 0.9, 0.6))


def wringer(ctx, x, y, w, h):
    ctx.rectangle(x + w * 0.1, y + h * 0.5, w * 0.8, h * 0.5)
    body(ctx, (0.55, 0.58, 0.63), x, y + h * 0.5, w, h * 0.5, 1.2)
    for i in range(2):
        rounded(ctx, x + w * 0.05, y + h * (0.12 + i * 0.18), w * 0.9, h * 0.16, h * 0.08)
        body(ctx, (0.88, 0.88, 0.85), x, y, w, h * 0.16, 1)
    ctx.rectangle(x + w * 0.02, y + h * 0.05, w * 0.06, h * 0.5)
    body(ctx, STEEL_DARK, x, y, w * 0.06, h * 0.5, 1)
    ctx.rectangle(x + w * 0.92, y + h * 0.05, w * 0.06, h * 0.5)
    body(ctx, STEEL_DARK, x, y, w * 0.06, h * 0.5, 1)


def crank(ctx, x, y, w, h):
    ctx.set_line_width(max(3, h * 0.12))
    ctx.set_source_rgba(*STEEL, 1)
    ctx.move_to(x + w * 0.15, y + h * 0.3)
    ctx.line_to(x + w * 0.75, y + h * 0.3)
    ctx.line_to(x + w * 0.75, y + h * 0.55)
    ctx.stroke()
    rounded(ctx, x + w * 0.68, y + h * 0.5, w * 0.14, h * 0.2, w * 0.05)
    body(ctx, RED, x, y, w, h, 1)
    circle(ctx, x + w * 0.15, y + h * 0.3, h * 0.1)
    body(ctx, STEEL_DARK, x, y, w, h, 1)


def bell_piece(ctx, x, y, w, h):
    polygon(ctx, [(x + 4, y + h - 4), (x + w * 0.4, y + 4), (x + w - 4, y + h * 0.3), (x + w * 0.7, y + h - 4)])
    body(ctx, BRASS, x, y, w, h, 1.2)


def torch(ctx, x, y, w, h):
    rounded(ctx, x + 4, y + h * 0.3, w * 0.7, h * 0.4, h * 0.15)
    body(ctx, (0.15, 0.15, 0.18), x, y, w, h, 1.2)
    polygon(ctx, [(x + w * 0.72, y + h * 0.25), (x + w - 2, y + h * 0.1), (x + w - 2, y + h * 0.9), (x + w * 0.72, y + h * 0.75)])
    body(ctx, (0.25, 0.25, 0.3), x, y, w, h, 1)
    ellipse(ctx, x + w - 3, y + h / 2, 2, h * 0.36)
    fill(ctx, PURPLE)


def binocular_view(ctx, x, y, w, h, t):
    """Looking through binoculars: two round views in the dark, closing in as the frames go on."""
    with saved(ctx):
        ctx.rectangle(x, y, w, h)
        r = h * (0.42 - 0.02 * t)
        circle(ctx, x + w / 2 - r * 0.8, y + h / 2, r)
        circle(ctx, x + w / 2 + r * 0.8, y + h / 2, r)
        ctx.set_fill_rule(1)
        fill(ctx, (0.0, 0.0, 0.0, 0.95))


def target_board(ctx, x, y, w, h, words=None):
    rounded(ctx, x, y, w, h, 4)
    body(ctx, WOOD, x, y, w, h, 1.4)
    n = len(words) if words else 4
    for i in range(n):
        cx = x + w * (i + 0.5) / n
        cy = y + h * 0.45
        r = min(w / n, h) * 0.36
        for k, col in enumerate([WHITE, RED, WHITE, RED]):
            circle(ctx, cx, cy, r * (1 - k * 0.22))
            fill(ctx, col)
        if words:
            text(ctx, words[i], cx, y + h * 0.92, min(h * 0.1, 22), PARCHMENT, SANS, True)


def ring_dial(ctx, cx, cy, r, angle, label):
    """A small picture of a lock ring turned to angle degrees (clockwise from the top)."""
    lock_ring(ctx, cx, cy, r, 0.35, None)
    with saved(ctx):
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(angle))
        circle(ctx, 0, -r * 0.82, r * 0.16)
        fill(ctx, YELLOW, preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
    polygon(ctx, [(cx, cy - r - 2), (cx - 5, cy - r - 10), (cx + 5, cy - r - 10)])
    fill(ctx, RED)
    text(ctx, label, cx, cy + r * 0.15, r * 0.4, INK, SANS, True)


def lock_ring(ctx, cx, cy, r, width, label, colour=(0.62, 0.56, 0.44)):
    """One ring of the ring lock seen face on: its mark (a yellow stud) and number at the top, so
    the game's turn of the image carries them round."""
    inner = r * (1 - width)
    circle(ctx, cx, cy, r)
    if inner > 1:
        circle(ctx, cx, cy, inner)
        ctx.set_fill_rule(1)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, [(0, lighter(colour, 0.35)), (1, darker(colour, 0.35))]),
         preserve=True)
    ctx.set_fill_rule(0)
    outline(ctx, 1.2)
    ctx.new_path()
    for k in range(8):
        a = math.radians(k * 45)
        mr = (r + max(inner, 0)) / 2
        circle(ctx, cx + math.sin(a) * mr, cy - math.cos(a) * mr, 1.6)
        fill(ctx, (0, 0, 0, 0.35))
    mid = (r + max(inner, 0)) / 2 if inner > 1 else r * 0.6
    stud = min(r - max(inner, 0), r) * 0.32
    circle(ctx, cx, cy - mid, max(3, stud))
    fill(ctx, YELLOW, preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    if label:
        ly = cy - mid + (max(3, stud) * 2.4 if inner <= 1 else 0)
        if inner > 1:
            # The number sits on the band beside the stud.
            text(ctx, label, cx + max(3, stud) * 2.2, cy - mid + 4, 11, INK, SANS, True)
        else:
            text(ctx, label, cx, ly + 5, 13, INK, SANS, True)


def wool_string(ctx, x, y, w, h, colour=(0.80, 0.25, 0.40)):
    ctx.move_to(x + w / 2, y + 2)
    ctx.curve_to(x + w, y + h * 0.3, x, y + h * 0.6, x + w / 2, y + h - 2)
    ctx.set_source_rgba(*colour, 1)
    ctx.set_line_width(2)
    ctx.stroke()


def hook(ctx, x, y, w, h):
    ctx.set_line_width(4)
    ctx.set_source_rgba(*STEEL, 1)
    ctx.move_to(x + w / 2, y + 4)
    ctx.line_to(x + w / 2, y + h * 0.6)
    ctx.arc_negative(x + w / 2 - 8, y + h * 0.6, 8, 0, math.pi)
    ctx.stroke()


def binoculars(ctx, x, y, w, h):
    for bx in (x + w * 0.28, x + w * 0.72):
        circle(ctx, bx, y + h / 2, h * 0.42)
        body(ctx, (0.12, 0.12, 0.14), bx - h * 0.4, y, h * 0.8, h, 1.2)
        circle(ctx, bx, y + h / 2, h * 0.25)
        fill(ctx, mix(GLASS, NIGHT, 0.4))


def monitor(ctx, x, y, w, h):
    rounded(ctx, x + 2, y, w - 4, h * 0.82, 4)
    body(ctx, (0.80, 0.78, 0.72), x, y, w, h * 0.82, 1.2)
    screen(ctx, x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.62, "on",
           lambda c, a, b, sw, sh: text(c, ">_", a + sw * 0.2, b + sh * 0.4, sh * 0.25, PHOSPHOR, MONO, True))
    ctx.rectangle(x + w * 0.35, y + h * 0.82, w * 0.3, h * 0.18)
    body(ctx, (0.70, 0.68, 0.62), x, y + h * 0.82, w, h * 0.18, 1)


def radar_screen(ctx, x, y, w, h):
    rounded(ctx, x, y, w, h, 4)
    body(ctx, STEEL_DARK, x, y, w, h, 1.2)
    r = min(w, h) * 0.4
    circle(ctx, x + w / 2, y + h / 2, r)
    fill(ctx, (0.02, 0.12, 0.06), preserve=True)
    outline(ctx, 1, STEEL)
    ctx.new_path()
    for k in (0.33, 0.66):
        circle(ctx, x + w / 2, y + h / 2, r * k)
        ctx.set_source_rgba(*PHOSPHOR, 0.4)
        ctx.set_line_width(0.6)
        ctx.stroke()
    ctx.move_to(x + w / 2, y + h / 2)
    ctx.line_to(x + w / 2 + r * 0.7, y + h / 2 - r * 0.7)
    ctx.set_source_rgba(*PHOSPHOR, 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()


def pinboard(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    body(ctx, WOOD_DARK, x, y, w, h, 1.2)
    ctx.rectangle(x + 4, y + 4, w - 8, h - 8)
    fill(ctx, (0.62, 0.46, 0.30))
    paper(ctx, x + 8, y + 10, w * 0.4, h * 0.5, None, angle=-5)
    paper(ctx, x + w * 0.5, y + 14, w * 0.42, h * 0.5, None, colour=(0.98, 0.95, 0.70), angle=4)


def kettle(ctx, x, y, w, h):
    polygon(ctx, [(x + w * 0.2, y + h * 0.3), (x + w * 0.8, y + h * 0.3), (x + w * 0.9, y + h), (x + w * 0.1, y + h)])
    body(ctx, STEEL, x, y, w, h, 1.2, vertical=False)
    ctx.set_line_width(4)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.arc(x + w / 2, y + h * 0.3, w * 0.25, math.pi, 0)
    ctx.stroke()
    polygon(ctx, [(x + w * 0.85, y + h * 0.6), (x + w, y + h * 0.35), (x + w, y + h * 0.45), (x + w * 0.88, y + h * 0.75)])
    body(ctx, STEEL, x, y, w, h, 1)


def pull_handle(ctx, x, y, w, h):
    """A T-handle on a rod, to pull."""
    ctx.rectangle(x + w * 0.1, y + h * 0.42, w * 0.5, h * 0.16)
    body(ctx, STEEL, x, y + h * 0.42, w * 0.5, h * 0.16, 0.8)
    rounded(ctx, x + w * 0.58, y + 2, w * 0.22, h - 4, w * 0.08)
    body(ctx, RED, x + w * 0.58, y, w * 0.22, h, 1)
