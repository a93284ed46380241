"""The inventory's item icons: one drawing an item, each the object itself, in a 64 by 64 unit box.

ICONS maps an item id of game/config/inventory.cfg to its drawing, draw(ctx); tools/make-inventory-icons
lays them out as the icon sheet. Items of one kind (the hall's keys, the safe's stone pieces, the
record's pieces) differ in what a player can see: colour, shape, which part of the whole they are.
The bar shows an icon at about 90 pixels on a dark tile, so shapes are bold and outlined.
"""

import math

from .core import (AMBER, BLACK, BLUE, BRASS, GLASS, GREEN, INK, NIGHT, PAPER, PARCHMENT, PHOSPHOR, RED, SANS,
                   SCREEN, SERIF, STEEL, STEEL_DARK, WHITE, WOOD, WOOD_DARK, YELLOW, body, circle, darker, ellipse,
                   fill, glow, lighter, linear, mix, outline, polygon, radial, rgba, rng, rounded, saved, shaded, text)
from .props import card, chain, key

SIZE = 64
SILVER = (0.78, 0.80, 0.84)
COPPER = (0.76, 0.45, 0.26)
IRON = (0.36, 0.37, 0.41)
STONE = (0.58, 0.56, 0.52)
BLUE_STONE = (0.25, 0.45, 0.78)
VINYL = (0.10, 0.10, 0.12)
CLOTH = (0.70, 0.58, 0.40)
LEATHER = (0.42, 0.24, 0.14)


def _stick(ctx, x0, y0, x1, y1, width, colour, line=1.0):
    """A straight rod with rounded ends, shaded across its width."""
    ang = math.atan2(y1 - y0, x1 - x0)
    length = math.hypot(x1 - x0, y1 - y0)
    with saved(ctx):
        ctx.translate(x0, y0)
        ctx.rotate(ang)
        rounded(ctx, 0, -width / 2, length, width, width / 2)
        body(ctx, colour, 0, -width / 2, length, width, line)


def _shine(ctx, cx, cy, rx, ry, alpha=0.55):
    ellipse(ctx, cx, cy, rx, ry)
    fill(ctx, radial(cx, cy, max(rx, ry), [(0, WHITE, alpha), (1, WHITE, 0)]))


def _ball(ctx, cx, cy, r, colour, line=1.2):
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx - r * 0.35, cy - r * 0.4, r * 1.5,
                     [(0, lighter(colour, 0.6)), (0.45, colour), (1, darker(colour, 0.55))]), preserve=True)
    outline(ctx, line)
    ctx.new_path()
    _shine(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.2, 0.8)


def _tag(ctx, x, y, w, h, colour, label=None, angle=0):
    """A key tag: a rounded plastic fob with a hole at its top."""
    with saved(ctx):
        ctx.translate(x, y)
        ctx.rotate(math.radians(angle))
        rounded(ctx, -w / 2, 0, w, h, w * 0.35)
        body(ctx, colour, -w / 2, 0, w, h, 1)
        circle(ctx, 0, w * 0.3, w * 0.12)
        fill(ctx, NIGHT)
        if label:
            text(ctx, label, 0, h * 0.72, h * 0.36, WHITE, SANS, True)


def _ring(ctx, cx, cy, r, colour=SILVER, width=1.6):
    circle(ctx, cx, cy, r)
    ctx.set_line_width(width + 1.2)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.stroke_preserve()
    ctx.set_line_width(width)
    ctx.set_source_rgba(*colour, 1)
    ctx.stroke()


def _paper_sheet(ctx, points, colour=PAPER, lines=(), ink=INK, line_width=0.9):
    polygon(ctx, points)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    fill(ctx, linear(min(xs), min(ys), max(xs), max(ys), [(0, lighter(colour, 0.2)), (1, darker(colour, 0.12))]),
         preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    with saved(ctx):
        polygon(ctx, points)
        ctx.clip()
        ctx.set_source_rgba(*ink, 0.75)
        ctx.set_line_width(line_width)
        for (ax, ay, bx, by) in lines:
            ctx.move_to(ax, ay)
            ctx.line_to(bx, by)
        ctx.stroke()


def _handwriting(ctx, x, y, w, rows, step, seed, ink=INK):
    """Scribbled lines of writing, too small to read, in the shape of words."""
    r = rng(seed)
    ctx.set_source_rgba(*ink, 0.85)
    ctx.set_line_width(0.9)
    for row in range(rows):
        cx = x
        yy = y + row * step
        end = x + w * r.uniform(0.7, 1.0)
        while cx < end:
            word = r.uniform(3, 8)
            ctx.move_to(cx, yy)
            n = int(word / 1.2)
            for i in range(n):
                ctx.line_to(cx + (i + 1) * word / n, yy + (-1.2 if i % 2 else 0.4))
            cx += word + 2
        ctx.stroke()


def _small_key(ctx, colour, bow="round", teeth=(1, 0, 1), angle=-35, length=40, pips=0, x=16, y=46):
    """A small key drawn big for the tile: its bow's shape and colour tell keys of one kind apart."""
    with saved(ctx):
        ctx.translate(x, y)
        ctx.rotate(math.radians(angle))
        r = length * 0.25
        if bow == "round":
            circle(ctx, 0, 0, r)
        elif bow == "square":
            rounded(ctx, -r, -r, 2 * r, 2 * r, r * 0.3)
        elif bow == "clover":
            for k in range(3):
                a = math.radians(120 * k + 180)
                circle(ctx, math.cos(a) * r * 0.55, math.sin(a) * r * 0.55, r * 0.62)
        elif bow == "diamond":
            polygon(ctx, [(-r * 1.1, 0), (0, -r * 1.1), (r * 1.1, 0), (0, r * 1.1)])
        elif bow == "heart":
            ctx.new_sub_path()
            ctx.move_to(r * 0.9, 0)
            ctx.curve_to(-r * 0.1, -r * 1.9, -r * 1.6, -r * 0.4, -r * 0.9, 0)
            ctx.curve_to(-r * 1.6, r * 0.4, -r * 0.1, r * 1.9, r * 0.9, 0)
            ctx.close_path()
        elif bow == "eye":
            ctx.new_sub_path()
            ctx.move_to(-r * 1.3, 0)
            ctx.curve_to(-r * 0.5, -r * 1.3, r * 0.5, -r * 1.3, r * 1.3, 0)
            ctx.curve_to(r * 0.5, r * 1.3, -r * 0.5, r * 1.3, -r * 1.3, 0)
            ctx.close_path()
        fill(ctx, radial(-r * 0.3, -r * 0.4, r * 1.8, [(0, lighter(colour, 0.4)), (1, darker(colour, 0.35))]),
             preserve=True)
        outline(ctx, 1.1)
        ctx.new_path()
        circle(ctx, 0, 0, r * 0.34)
        fill(ctx, NIGHT)
        for p in range(pips):
            a = math.radians(-90 + (p - (pips - 1) / 2) * 40)
            circle(ctx, math.cos(a) * r * 0.68, math.sin(a) * r * 0.68, r * 0.13)
            fill(ctx, lighter(colour, 0.75))
        sh = length * 0.13
        rounded(ctx, r * 0.85, -sh / 2, length - r * 0.85, sh, sh * 0.3)
        body(ctx, colour, 0, -sh / 2, length, sh, 0.9)
        tx = length * 0.6
        for i, t in enumerate(teeth):
            th = sh * (1.5 if t else 0.9)
            ctx.rectangle(tx + i * length * 0.11, sh / 2 - 0.3, length * 0.08, th)
            body(ctx, colour, 0, 0, length, th, 0.7)


# Keys ---------------------------------------------------------------------------------------

def first_room_key(ctx):
    key(ctx, 14, 40, 46, -30, BRASS, (1, 0, 1, 1))


def chain_key(ctx):
    chain(ctx, [(6, 10), (14, 16), (20, 24)], link=6, colour=STEEL)
    _small_key(ctx, SILVER, "round", (1, 1, 0), angle=-30, length=38, x=22, y=32)


def apartment_key(ctx):
    # A modern flat key: a cut blade and a blue rubber head.
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-40))
        rounded(ctx, -27, -10, 20, 20, 7)
        body(ctx, (0.20, 0.42, 0.82), -27, -10, 20, 20, 1.2)
        circle(ctx, -21, 0, 2.4)
        fill(ctx, NIGHT)
        polygon(ctx, [(-8, -5), (24, -5), (27, -1), (24, 5), (20, 3), (17, 6), (13, 3), (9, 6), (5, 3), (-8, 5)])
        body(ctx, SILVER, -8, -5, 35, 11, 1)
        ctx.set_source_rgba(*darker(SILVER, 0.35), 1)
        ctx.set_line_width(0.9)
        ctx.move_to(-6, -1)
        ctx.line_to(23, -1)
        ctx.stroke()


def study_key(ctx):
    # An old iron skeleton key with a fancy bow.
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-40))
        for k in range(4):
            a = math.radians(90 * k)
            circle(ctx, -20 + math.cos(a) * 5, math.sin(a) * 5, 4.6)
        fill(ctx, shaded(ctx, -30, -10, 20, 20, IRON), preserve=True)
        outline(ctx, 1.1)
        ctx.new_path()
        circle(ctx, -20, 0, 3.2)
        fill(ctx, NIGHT)
        rounded(ctx, -13, -2.2, 38, 4.4, 1.5)
        body(ctx, IRON, -13, -2.2, 38, 4.4, 1)
        ctx.rectangle(-11, -3.5, 3, 7)
        body(ctx, IRON, -11, -3.5, 3, 7, 0.8)
        polygon(ctx, [(16, 2), (26, 2), (26, 11), (22, 11), (22, 7), (19, 7), (19, 11), (16, 11)])
        body(ctx, IRON, 16, 2, 10, 9, 0.9)


def weird_key(ctx):
    _small_key(ctx, (0.42, 0.72, 0.36), "eye", (1, 0, 1), angle=-35, length=46, x=15, y=46)
    with saved(ctx):
        glow(ctx, 15, 46, 14, PHOSPHOR, 0.35)


def _tagged_key(ctx, tag_colour, key_colour, bow, teeth, mark):
    # The key lies across the tile; its tag hangs from the bow on a ring.
    _small_key(ctx, key_colour, bow, teeth, angle=-30, length=40, x=26, y=40)
    _ring(ctx, 21, 43, 4, SILVER, 1.4)
    _tag(ctx, 17, 44, 16, 20, tag_colour, None, angle=35)
    mark(ctx)


def reception_key(ctx):
    def mark(ctx):
        text(ctx, "R", 11.5, 60, 9, WHITE, SANS, True)
    _tagged_key(ctx, RED, BRASS, "round", (1, 0, 0), mark)


def room_key(ctx):
    def mark(ctx):
        with saved(ctx):
            ctx.translate(11, 56)
            polygon(ctx, [(0, -5), (5, 0), (3, 0), (3, 5), (-3, 5), (-3, 0), (-5, 0)])
            fill(ctx, WHITE)
    _tagged_key(ctx, (0.20, 0.55, 0.40), SILVER, "square", (0, 1, 1), mark)


def island_key(ctx):
    _small_key(ctx, (0.30, 0.62, 0.58), "clover", (1, 1, 1), angle=-35, length=40)


HALL_KEY_COLOURS = [(0.82, 0.22, 0.20), (0.95, 0.60, 0.18), (0.30, 0.70, 0.32), (0.25, 0.48, 0.88),
                    (0.62, 0.36, 0.80)]
HALL_KEY_BOWS = ["round", "square", "diamond", "heart", "clover"]


def hall_key(n):
    def draw(ctx):
        _small_key(ctx, HALL_KEY_COLOURS[n - 1], HALL_KEY_BOWS[n - 1], ((1, 0, 1), (0, 1, 1), (1, 1, 0),
                                                                          (1, 0, 0), (0, 1, 0))[n - 1],
                   angle=-35, length=44, pips=n, x=16, y=46)
    return draw


def plane_keys(ctx):
    _ring(ctx, 24, 20, 9, SILVER, 1.8)
    _small_key(ctx, SILVER, "round", (1, 0, 1), angle=50, length=32, x=20, y=30)
    _small_key(ctx, BRASS, "square", (0, 1, 1), angle=15, length=30, x=30, y=26)
    # The fob: a small aeroplane.
    with saved(ctx):
        ctx.translate(16, 44)
        ctx.rotate(math.radians(-20))
        polygon(ctx, [(-10, -1.5), (8, -1.5), (11, 0), (8, 1.5), (-10, 1.5)])
        body(ctx, RED, -10, -2, 21, 4, 0.9)
        polygon(ctx, [(-1, -1), (3, -1), (-2, -11), (-5, -11)])
        body(ctx, RED, -5, -11, 8, 10, 0.9)
        polygon(ctx, [(-1, 1), (3, 1), (-2, 11), (-5, 11)])
        body(ctx, RED, -5, 1, 8, 10, 0.9)
        polygon(ctx, [(-10, -1), (-7, -1), (-9, -6), (-11, -6)])
        body(ctx, RED, -11, -6, 4, 5, 0.8)


# Tools --------------------------------------------------------------------------------------

def magnifying_lens(ctx):
    _stick(ctx, 38, 38, 58, 58, 8, WOOD_DARK)
    circle(ctx, 26, 26, 19)
    fill(ctx, BRASS, preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    circle(ctx, 26, 26, 15)
    fill(ctx, radial(21, 20, 20, [(0, lighter(GLASS, 0.6), 0.95), (1, GLASS, 0.75)]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    _shine(ctx, 20, 19, 6, 3.5, 0.8)


def crowbar(ctx):
    with saved(ctx):
        ctx.new_path()
        ctx.move_to(12, 56)
        ctx.line_to(48, 14)
        ctx.curve_to(52, 8, 58, 8, 58, 14)
        ctx.line_to(56, 18)
        ctx.set_line_width(7.5)
        ctx.set_source_rgba(*NIGHT, 0.9)
        ctx.stroke_preserve()
        ctx.set_line_width(5.5)
        ctx.set_source_rgba(*RED, 1)
        ctx.stroke_preserve()
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(*lighter(RED, 0.45), 1)
        ctx.stroke()
    polygon(ctx, [(8, 60), (10, 54), (15, 57)])
    body(ctx, STEEL, 8, 54, 7, 6, 0.9)


def paint_scraper(ctx):
    _stick(ctx, 8, 56, 30, 34, 9, (0.85, 0.45, 0.15))
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-45))
        polygon(ctx, [(-2, -4), (8, -4), (22, -12), (22, 12), (8, 4), (-2, 4)])
        body(ctx, SILVER, -2, -12, 24, 24, 1.1, vertical=False)
        ctx.set_source_rgba(*WHITE, 0.8)
        ctx.set_line_width(1.2)
        ctx.move_to(21, -11)
        ctx.line_to(21, 11)
        ctx.stroke()


def screwdriver(ctx):
    _stick(ctx, 30, 34, 56, 8, 3.5, SILVER)
    polygon(ctx, [(54, 6), (58, 4), (60, 6), (57, 10)])
    body(ctx, SILVER, 54, 4, 6, 6, 0.8)
    with saved(ctx):
        ctx.translate(8, 56)
        ctx.rotate(math.radians(-45))
        rounded(ctx, 0, -6, 30, 12, 5)
        body(ctx, YELLOW, 0, -6, 30, 12, 1.2)
        for i in range(4):
            ctx.rectangle(5 + i * 5, -6, 1.4, 12)
        fill(ctx, darker(YELLOW, 0.35))


def pencil(ctx):
    with saved(ctx):
        ctx.translate(8, 56)
        ctx.rotate(math.radians(-45))
        ctx.rectangle(0, -4.5, 6, 9)
        body(ctx, (0.95, 0.55, 0.60), 0, -4.5, 6, 9, 1)
        ctx.rectangle(6, -4.5, 4, 9)
        body(ctx, SILVER, 6, -4.5, 4, 9, 0.9)
        ctx.rectangle(10, -4.5, 38, 9)
        body(ctx, YELLOW, 10, -4.5, 38, 9, 1)
        ctx.rectangle(10, -1.5, 38, 3)
        fill(ctx, darker(YELLOW, 0.15))
        polygon(ctx, [(48, -4.5), (60, 0), (48, 4.5)])
        body(ctx, (0.90, 0.75, 0.55), 48, -4.5, 12, 9, 1)
        polygon(ctx, [(56, -1.5), (60, 0), (56, 1.5)])
        fill(ctx, INK)


def toothpick(ctx):
    # Drawn thick enough to read: a pale wooden stick, both ends sharpened.
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-40))
        polygon(ctx, [(-28, 0), (-19, -3), (19, -3), (28, 0), (19, 3), (-19, 3)])
        body(ctx, (0.92, 0.80, 0.58), -28, -3, 56, 6, 1)
    _shine(ctx, 28, 35, 6, 1.2, 0.5)


def sieve(ctx):
    _stick(ctx, 40, 40, 60, 58, 6, WOOD)
    circle(ctx, 26, 26, 20)
    fill(ctx, STEEL, preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    circle(ctx, 26, 26, 16)
    fill(ctx, darker(STEEL, 0.55))
    with saved(ctx):
        circle(ctx, 26, 26, 16)
        ctx.clip()
        ctx.set_source_rgba(*lighter(STEEL, 0.3), 0.9)
        ctx.set_line_width(0.7)
        for i in range(-16, 17, 3):
            ctx.move_to(10, 26 + i)
            ctx.line_to(42, 26 + i)
            ctx.move_to(26 + i, 10)
            ctx.line_to(26 + i, 42)
        ctx.stroke()


def brush(ctx):
    with saved(ctx):
        ctx.translate(32, 34)
        ctx.rotate(math.radians(-20))
        rounded(ctx, -24, -10, 48, 12, 5)
        body(ctx, WOOD, -24, -10, 48, 12, 1.2)
        ctx.set_line_width(1.4)
        for i in range(16):
            x = -21 + i * 2.8
            ctx.move_to(x, 2)
            ctx.line_to(x + (i % 3 - 1) * 0.6, 14)
        ctx.set_source_rgba(*NIGHT, 0.9)
        ctx.stroke_preserve()
        ctx.set_line_width(0.9)
        ctx.set_source_rgba(0.85, 0.72, 0.45, 1)
        ctx.stroke()


def camping_knife(ctx):
    with saved(ctx):
        ctx.translate(32, 34)
        ctx.rotate(math.radians(-30))
        rounded(ctx, -28, -6, 30, 12, 5)
        body(ctx, RED, -28, -6, 30, 12, 1.2)
        ctx.set_source_rgba(*WHITE, 1)
        ctx.rectangle(-16, -1.2, 6, 2.4)
        ctx.rectangle(-14.2, -3, 2.4, 6)
        ctx.fill()
        ctx.new_path()
        ctx.move_to(0, -5)
        ctx.line_to(28, -5)
        ctx.curve_to(30, -2, 24, 4, 18, 5)
        ctx.line_to(0, 5)
        ctx.close_path()
        body(ctx, SILVER, 0, -5, 30, 10, 1.1)
        circle(ctx, -24, 0, 1.6)
        fill(ctx, SILVER)


def spear(ctx):
    _stick(ctx, 6, 58, 46, 18, 4.5, WOOD)
    with saved(ctx):
        ctx.translate(46, 18)
        ctx.rotate(math.radians(-45))
        polygon(ctx, [(-2, -5), (14, 0), (-2, 5), (1, 0)])
        body(ctx, STONE, -2, -5, 16, 10, 1.1)
    for i in range(3):
        _stick(ctx, 40 - i * 2.5, 20 + i * 2.5, 44 - i * 2.5, 24 + i * 2.5, 2.2, CLOTH, 0.6)


def staff(ctx):
    _stick(ctx, 14, 60, 44, 14, 5, WOOD_DARK)
    for (x, y) in ((40, 20), (36, 26)):
        with saved(ctx):
            ctx.translate(x, y)
            ctx.rotate(math.radians(-57))
            ctx.rectangle(-1.5, -3.6, 3, 7.2)
            body(ctx, BRASS, -1.5, -3.6, 3, 7.2, 0.7)
    _ball(ctx, 47, 10, 7, (0.30, 0.75, 0.70))
    glow(ctx, 47, 10, 13, PHOSPHOR, 0.3)


def ladder(ctx):
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-20))
        for x in (-12, 12):
            ctx.rectangle(x - 2.5, -28, 5, 56)
            body(ctx, WOOD, x - 2.5, -28, 5, 56, 1.1, vertical=False)
        for i in range(5):
            y = -22 + i * 11
            ctx.rectangle(-10, y - 1.8, 20, 3.6)
            body(ctx, lighter(WOOD, 0.1), -10, y - 1.8, 20, 3.6, 0.9)


def binoculars(ctx):
    for cx in (20, 44):
        rounded(ctx, cx - 9, 16, 18, 28, 5)
        body(ctx, (0.22, 0.22, 0.25), cx - 9, 16, 18, 28, 1.2, vertical=False)
        ellipse(ctx, cx, 46, 10, 5)
        fill(ctx, darker(STEEL_DARK, 0.2), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        ellipse(ctx, cx, 46, 7, 3.3)
        fill(ctx, radial(cx - 2, 45, 8, [(0, lighter(GLASS, 0.5)), (1, darker(GLASS, 0.4))]))
    rounded(ctx, 27, 22, 10, 10, 2)
    body(ctx, STEEL, 27, 22, 10, 10, 1)
    circle(ctx, 32, 14, 3.5)
    body(ctx, STEEL, 28, 10, 8, 8, 0.9)


def goggles(ctx):
    ctx.new_path()
    ctx.move_to(4, 30)
    ctx.curve_to(2, 16, 62, 16, 60, 30)
    ctx.set_line_width(4)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.stroke_preserve()
    ctx.set_line_width(2.6)
    ctx.set_source_rgba(0.35, 0.25, 0.18, 1)
    ctx.stroke()
    for cx in (19, 45):
        circle(ctx, cx, 34, 12)
        body(ctx, BRASS, cx - 12, 22, 24, 24, 1.2)
        circle(ctx, cx, 34, 8.5)
        fill(ctx, radial(cx - 3, 31, 11, [(0, lighter(GLASS, 0.55), 0.95), (1, darker(GLASS, 0.3), 0.9)]),
             preserve=True)
        outline(ctx, 0.9)
        ctx.new_path()
        _shine(ctx, cx - 3, 30, 3.5, 2, 0.8)
    rounded(ctx, 29, 31, 6, 5, 2)
    body(ctx, BRASS, 29, 31, 6, 5, 0.8)


def uv_torch(ctx):
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-35))
        rounded(ctx, -26, -6, 34, 12, 3)
        body(ctx, (0.18, 0.18, 0.22), -26, -6, 34, 12, 1.2)
        polygon(ctx, [(8, -6), (18, -10), (18, 10), (8, 6)])
        body(ctx, STEEL_DARK, 8, -10, 10, 20, 1.1)
        ellipse(ctx, 18, 0, 2.6, 10)
        fill(ctx, (0.70, 0.35, 1.0), preserve=True)
        outline(ctx, 0.9)
        ctx.new_path()
        rounded(ctx, -12, -8, 6, 3, 1)
        body(ctx, (0.55, 0.25, 0.85), -12, -8, 6, 3, 0.7)
        polygon(ctx, [(19, -9), (34, -18), (34, 18), (19, 9)])
        fill(ctx, linear(19, 0, 34, 0, [(0, (0.65, 0.35, 1.0), 0.55), (1, (0.65, 0.35, 1.0), 0)]))


def umbrella(ctx):
    # Open, so its canopy reads at once; the hooked handle below.
    ctx.new_path()
    ctx.move_to(4, 30)
    ctx.curve_to(6, 8, 58, 8, 60, 30)
    for i in range(4):
        x0 = 60 - i * 14
        ctx.curve_to(x0 - 3, 26, x0 - 11, 26, x0 - 14, 30)
    ctx.close_path()
    body(ctx, (0.20, 0.32, 0.62), 4, 8, 56, 22, 1.2)
    ctx.set_source_rgba(*NIGHT, 0.6)
    ctx.set_line_width(0.9)
    for x in (18, 32, 46):
        ctx.move_to(32, 10)
        ctx.line_to(x, 29)
    ctx.stroke()
    _stick(ctx, 32, 8, 32, 4, 2, STEEL_DARK, 0.6)
    ctx.new_path()
    ctx.move_to(32, 28)
    ctx.line_to(32, 52)
    ctx.arc_negative(27, 52, 5, 0, math.pi)
    ctx.set_line_width(4.2)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.stroke_preserve()
    ctx.set_line_width(2.6)
    ctx.set_source_rgba(*WOOD, 1)
    ctx.stroke()


def gun_body(ctx, loaded):
    # A toy air pistol: orange muzzle cap, dark body, a clear pellet tube under the barrel.
    with saved(ctx):
        ctx.translate(4, 14)
        polygon(ctx, [(4, 6), (50, 6), (52, 8), (52, 16), (24, 16), (20, 20), (22, 40), (10, 42), (8, 20), (4, 16)])
        body(ctx, (0.26, 0.27, 0.30), 4, 6, 48, 36, 1.2)
        ctx.rectangle(50, 7, 6, 8)
        body(ctx, (0.98, 0.50, 0.12), 50, 7, 6, 8, 1)
        ctx.new_path()
        ctx.arc(22, 21, 5, 0, math.pi)
        ctx.set_line_width(1.5)
        ctx.set_source_rgba(*SILVER, 1)
        ctx.stroke()
        rounded(ctx, 26, 17, 22, 6, 2)
        fill(ctx, (0.80, 0.88, 0.92, ), preserve=True)
        outline(ctx, 0.9)
        ctx.new_path()
        if loaded:
            for i in range(7):
                circle(ctx, 28.5 + i * 2.9, 20, 1.4)
                fill(ctx, radial(28 + i * 2.9, 19.4, 2, [(0, lighter(COPPER, 0.5)), (1, COPPER)]))


def gun(ctx):
    gun_body(ctx, False)


def loaded_gun(ctx):
    gun_body(ctx, True)
    # Ready to fire: a pellet leaving the muzzle with its streak.
    ctx.set_source(linear(40, 0, 58, 0, [(0, AMBER, 0), (1, AMBER, 0.9)]))
    ctx.set_line_width(3)
    ctx.move_to(40, 25)
    ctx.line_to(58, 25)
    ctx.stroke()
    _ball(ctx, 59, 25, 3.4, COPPER, 0.8)
    for (x, y) in ((38, 52), (44, 56), (50, 50), (30, 56)):
        _ball(ctx, x, y, 3.4, COPPER, 0.8)


def bb_pellets(ctx):
    # A little paper tube of copper pellets, some spilled.
    with saved(ctx):
        ctx.translate(26, 30)
        ctx.rotate(math.radians(-25))
        rounded(ctx, -18, -9, 30, 18, 3)
        body(ctx, (0.90, 0.80, 0.30), -18, -9, 30, 18, 1.2)
        ctx.rectangle(-18, -3, 30, 6)
        fill(ctx, RED)
        text(ctx, "BB", -3, 2.2, 6, WHITE, SANS, True)
    r = rng(41)
    for i in range(9):
        _ball(ctx, 36 + r.uniform(0, 20), 40 + r.uniform(0, 16), 3, COPPER, 0.8)


def rc_car(ctx):
    rounded(ctx, 6, 26, 52, 16, 5)
    body(ctx, (0.90, 0.22, 0.20), 6, 26, 52, 16, 1.2)
    polygon(ctx, [(18, 26), (24, 16), (42, 16), (48, 26)])
    body(ctx, (0.90, 0.22, 0.20), 18, 16, 30, 10, 1.1)
    polygon(ctx, [(22, 25), (26, 18), (32, 18), (32, 25)])
    fill(ctx, GLASS)
    polygon(ctx, [(35, 25), (35, 18), (40, 18), (44, 25)])
    fill(ctx, GLASS)
    for cx in (18, 46):
        circle(ctx, cx, 44, 7)
        body(ctx, (0.12, 0.12, 0.14), cx - 7, 37, 14, 14, 1.1)
        circle(ctx, cx, 44, 2.6)
        fill(ctx, SILVER)
    _stick(ctx, 50, 26, 58, 4, 1.4, BLACK, 0.4)
    circle(ctx, 58, 4, 2)
    fill(ctx, RED)


def windsock(ctx):
    _stick(ctx, 10, 8, 10, 60, 3.5, STEEL)
    for i in range(5):
        x0, x1 = 12 + i * 9.5, 12 + (i + 1) * 9.5
        top0, top1 = 10 + i * 1.6, 10 + (i + 1) * 1.6
        bot0, bot1 = 30 - i * 1.6, 30 - (i + 1) * 1.6
        polygon(ctx, [(x0, top0), (x1, top1), (x1, bot1), (x0, bot0)])
        fill(ctx, shaded(ctx, x0, top0, 10, 20, (0.98, 0.48, 0.12) if i % 2 == 0 else (0.95, 0.94, 0.90)))
    polygon(ctx, [(12, 10), (59.5, 18), (59.5, 22), (12, 30)])
    outline(ctx, 1.2)
    ctx.new_path()
    ellipse(ctx, 12, 20, 2.5, 10)
    fill(ctx, darker(STEEL, 0.2), preserve=True)
    outline(ctx, 1)
    ctx.new_path()


# Papers and cards ---------------------------------------------------------------------------

def bridge_card(ctx):
    card(ctx, 4, 14, 56, 36, "SECURITY", ("ACCESS", "BRIDGE"), BLUE, photo=True, stripe=True)


def pilot_licence(ctx):
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-8))
        card(ctx, -28, -18, 56, 36, "PILOT", ("LICENCE", "CLASS A"), (0.20, 0.50, 0.35), photo=True, stripe=False)
        # Wings on the band.
        ctx.set_source_rgba(*BRASS, 1)
        for s in (-1, 1):
            polygon(ctx, [(s * 14, -13), (s * 26, -16), (s * 24, -12), (s * 14, -10)])
            ctx.fill()


def scrap_of_letter_1(ctx):
    pts = [(8, 10), (46, 8), (44, 18), (50, 26), (42, 34), (48, 44), (40, 54), (10, 56)]
    _paper_sheet(ctx, pts, (0.93, 0.90, 0.78))
    with saved(ctx):
        polygon(ctx, pts)
        ctx.clip()
        _handwriting(ctx, 12, 18, 34, 6, 6, 3, (0.15, 0.20, 0.45))


def scrap_of_letter_2(ctx):
    pts = [(20, 8), (56, 12), (54, 52), (18, 58), (24, 46), (16, 36), (24, 26), (16, 18)]
    _paper_sheet(ctx, pts, (0.88, 0.86, 0.80))
    with saved(ctx):
        polygon(ctx, pts)
        ctx.clip()
        _handwriting(ctx, 20, 20, 32, 6, 6, 9, (0.15, 0.20, 0.45))


def postcard(ctx):
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(6))
        rounded(ctx, -28, -19, 56, 38, 1.5)
        fill(ctx, PAPER, preserve=True)
        outline(ctx, 1.1)
        ctx.new_path()
        # The picture side's view peeking: sea, sky and sun on the left half.
        ctx.rectangle(-25, -16, 26, 32)
        fill(ctx, linear(0, -16, 0, 16, [(0, (0.45, 0.70, 0.92)), (0.55, (0.85, 0.80, 0.70)),
                                          (0.56, (0.20, 0.45, 0.70)), (1, (0.15, 0.32, 0.55))]))
        circle(ctx, -8, -4, 5)
        fill(ctx, AMBER)
        ctx.rectangle(16, -15, 9, 11)
        fill(ctx, RED, preserve=True)
        outline(ctx, 0.7)
        ctx.new_path()
        ctx.set_source_rgba(*INK, 0.7)
        ctx.set_line_width(0.9)
        for i in range(4):
            ctx.move_to(5, 1 + i * 5)
            ctx.line_to(25, 1 + i * 5)
        ctx.stroke()


def newspaper(ctx):
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(-10))
        ctx.rectangle(-22, -26, 44, 52)
        fill(ctx, shaded(ctx, -22, -26, 44, 52, (0.88, 0.87, 0.82)), preserve=True)
        outline(ctx, 1.1)
        ctx.new_path()
        text(ctx, "NEWS", 0, -16, 10, INK, SERIF, True)
        ctx.rectangle(-19, -12, 38, 1.2)
        fill(ctx, INK)
        ctx.rectangle(-18, -8, 16, 14)
        fill(ctx, (0.55, 0.55, 0.58))
        ctx.set_source_rgba(*INK, 0.6)
        ctx.set_line_width(1)
        for i in range(4):
            ctx.move_to(1, -7 + i * 4)
            ctx.line_to(18, -7 + i * 4)
        for i in range(4):
            ctx.move_to(-18, 10 + i * 4)
            ctx.line_to(18, 10 + i * 4)
        ctx.stroke()


def map_(ctx):
    pts = [(4, 14), (22, 8), (42, 14), (60, 8), (60, 52), (42, 58), (22, 52), (4, 58)]
    polygon(ctx, pts)
    fill(ctx, (0.88, 0.82, 0.62), preserve=True)
    outline(ctx, 1.1)
    ctx.new_path()
    for a, b, t in (((22, 8), (22, 52), 0.12), ((42, 14), (42, 58), 0.2)):
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.set_source_rgba(0, 0, 0, t)
        ctx.set_line_width(1.2)
        ctx.stroke()
    ellipse(ctx, 18, 36, 9, 6)
    fill(ctx, (0.45, 0.68, 0.85))
    ctx.set_source_rgba(*RED, 1)
    ctx.set_line_width(1.4)
    ctx.set_dash([2.5, 2])
    ctx.move_to(10, 20)
    ctx.curve_to(26, 18, 30, 44, 48, 40)
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_line_width(2.2)
    ctx.move_to(45, 37)
    ctx.line_to(52, 44)
    ctx.move_to(52, 37)
    ctx.line_to(45, 44)
    ctx.stroke()


def matchbook(ctx):
    with saved(ctx):
        ctx.translate(32, 34)
        ctx.rotate(math.radians(-10))
        for i in range(6):
            _stick(ctx, -14 + i * 5, 0, -14 + i * 5, -16, 2.6, (0.92, 0.85, 0.70), 0.6)
            circle(ctx, -14 + i * 5, -17, 2.2)
            body(ctx, RED, -16, -19, 4, 4, 0.6)
        rounded(ctx, -20, -2, 40, 20, 2)
        body(ctx, (0.70, 0.12, 0.12), -20, -2, 40, 20, 1.2)
        ctx.rectangle(-20, 12, 40, 4)
        fill(ctx, (0.35, 0.25, 0.20))
        text(ctx, "MATCHES", 0, 8, 5.5, YELLOW, SANS, True)


# Household things ---------------------------------------------------------------------------

def cup(ctx, filled):
    polygon(ctx, [(16, 16), (48, 16), (44, 58), (20, 58)])
    body(ctx, (0.95, 0.94, 0.90), 16, 16, 32, 42, 1.2, vertical=False)
    polygon(ctx, [(17.5, 30), (46.5, 30), (45.6, 40), (18.4, 40)])
    fill(ctx, (0.55, 0.32, 0.18))
    ellipse(ctx, 32, 16, 16, 4.5)
    fill(ctx, (0.98, 0.97, 0.94), preserve=True)
    outline(ctx, 1.1)
    ctx.new_path()
    ellipse(ctx, 32, 16.5, 13.5, 3.4)
    if filled:
        juice = (0.45, 0.52, 0.16)
        fill(ctx, juice)
        # Brimming: it runs down the side and pools at the foot.
        for (x, y, h) in ((21, 17, 14), (41, 17, 22), (31, 18, 9)):
            rounded(ctx, x - 2, y, 4, h, 2)
            fill(ctx, juice, preserve=True)
            outline(ctx, 0.6, darker(juice, 0.4), 0.9)
            ctx.new_path()
        ellipse(ctx, 36, 59, 14, 3)
        fill(ctx, (*juice, ), preserve=True)
        outline(ctx, 0.6, darker(juice, 0.4), 0.9)
        ctx.new_path()
        for (x, y) in ((8, 8), (54, 10), (12, 40)):
            ellipse(ctx, x, y, 3, 2)
            fill(ctx, lighter(juice, 0.2))
        _shine(ctx, 28, 16, 5, 1.2, 0.5)
    else:
        fill(ctx, (0.30, 0.24, 0.18))


def empty_cup(ctx):
    cup(ctx, False)


def filled_cup(ctx):
    cup(ctx, True)


def video_tape(ctx):
    rounded(ctx, 4, 16, 56, 34, 2.5)
    body(ctx, (0.14, 0.14, 0.16), 4, 16, 56, 34, 1.2)
    ctx.rectangle(10, 19, 44, 10)
    fill(ctx, PAPER, preserve=True)
    outline(ctx, 0.7)
    ctx.new_path()
    ctx.set_source_rgba(*INK, 0.7)
    ctx.set_line_width(1)
    ctx.move_to(13, 25)
    ctx.line_to(40, 25)
    ctx.stroke()
    rounded(ctx, 16, 32, 32, 12, 2)
    fill(ctx, (0.30, 0.30, 0.34))
    for cx in (24, 40):
        circle(ctx, cx, 38, 5)
        fill(ctx, (0.45, 0.32, 0.22))
        circle(ctx, cx, 38, 2)
        fill(ctx, WHITE)


def glass_plate(ctx):
    polygon(ctx, [(10, 12), (54, 8), (58, 50), (6, 56)])
    fill(ctx, linear(6, 8, 58, 56, [(0, lighter(GLASS, 0.5), 0.75), (1, GLASS, 0.5)]), preserve=True)
    outline(ctx, 1.4, lighter(GLASS, 0.1), 1)
    outline(ctx, 0.6, NIGHT, 0.8)
    ctx.new_path()
    ctx.set_source_rgba(*WHITE, 0.85)
    ctx.set_line_width(2)
    ctx.move_to(16, 20)
    ctx.line_to(30, 14)
    ctx.move_to(16, 28)
    ctx.line_to(40, 16)
    ctx.stroke()


def cross_plate(ctx):
    # A metal plate cut as a cross, with bolt holes at its arms.
    arms = [(24, 4), (40, 4), (40, 24), (60, 24), (60, 40), (40, 40), (40, 60), (24, 60), (24, 40), (4, 40),
            (4, 24), (24, 24)]
    polygon(ctx, arms)
    body(ctx, (0.62, 0.55, 0.42), 4, 4, 56, 56, 1.3)
    for (x, y) in ((32, 10), (32, 54), (10, 32), (54, 32)):
        circle(ctx, x, y, 2.2)
        fill(ctx, NIGHT)
    circle(ctx, 32, 32, 6)
    fill(ctx, darker((0.62, 0.55, 0.42), 0.25))


def stone_plate(ctx):
    circle(ctx, 32, 32, 27)
    body(ctx, STONE, 5, 5, 54, 54, 1.3)
    circle(ctx, 32, 32, 21)
    outline(ctx, 1, darker(STONE, 0.5), 0.8)
    ctx.new_path()
    ctx.set_source_rgba(*darker(STONE, 0.5), 0.9)
    ctx.set_line_width(1.6)
    # A carved sun.
    circle(ctx, 32, 32, 7)
    ctx.stroke()
    for k in range(8):
        a = math.radians(45 * k)
        ctx.move_to(32 + math.cos(a) * 10, 32 + math.sin(a) * 10)
        ctx.line_to(32 + math.cos(a) * 17, 32 + math.sin(a) * 17)
    ctx.stroke()


def stone_wheel(ctx):
    circle(ctx, 32, 32, 27)
    body(ctx, (0.50, 0.48, 0.45), 5, 5, 54, 54, 1.3)
    circle(ctx, 32, 32, 6)
    fill(ctx, NIGHT)
    ctx.set_source_rgba(*darker(STONE, 0.5), 0.9)
    ctx.set_line_width(3)
    for k in range(6):
        a = math.radians(60 * k)
        ctx.move_to(32 + math.cos(a) * 9, 32 + math.sin(a) * 9)
        ctx.line_to(32 + math.cos(a) * 22, 32 + math.sin(a) * 22)
    ctx.stroke()
    circle(ctx, 32, 32, 24)
    ctx.set_line_width(1.4)
    ctx.stroke()


def coins(ctx):
    for i in range(4):
        ellipse(ctx, 24, 50 - i * 5, 15, 5)
        fill(ctx, darker(YELLOW, 0.3), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        ctx.rectangle(9, 50 - i * 5, 30, 4)
    ellipse(ctx, 24, 32, 15, 5)
    fill(ctx, linear(9, 0, 39, 0, [(0, lighter(YELLOW, 0.3)), (1, darker(YELLOW, 0.2))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    circle(ctx, 46, 26, 12)
    body(ctx, SILVER, 34, 14, 24, 24, 1.2)
    circle(ctx, 46, 26, 8.5)
    outline(ctx, 0.8, darker(SILVER, 0.4), 0.9)
    ctx.new_path()
    text(ctx, "10", 46, 29.5, 9, darker(SILVER, 0.5), SANS, True)


def ring(ctx):
    ellipse(ctx, 32, 40, 18, 14)
    ellipse(ctx, 32, 40, 13, 9.5)
    ctx.set_fill_rule(1)
    fill(ctx, linear(14, 0, 50, 0, [(0, lighter(BRASS, 0.45)), (0.5, BRASS), (1, darker(BRASS, 0.35))]),
         preserve=True)
    ctx.set_fill_rule(0)
    outline(ctx, 1.1)
    ctx.new_path()
    polygon(ctx, [(24, 22), (40, 22), (44, 17), (32, 8), (20, 17)])
    fill(ctx, linear(20, 8, 44, 22, [(0, (0.75, 0.92, 1.0)), (1, (0.25, 0.55, 0.85))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    ctx.rectangle(24, 22, 16, 4)
    body(ctx, BRASS, 24, 22, 16, 4, 0.8)
    _shine(ctx, 29, 15, 3, 2, 0.9)


def glowing_ball(ctx):
    glow(ctx, 32, 32, 30, PHOSPHOR, 0.55)
    _ball(ctx, 32, 32, 16, (0.45, 0.95, 0.85))


def metal_ball(ctx):
    _ball(ctx, 32, 34, 22, STEEL)


def loose_chain(ctx):
    chain(ctx, [(8, 14), (30, 10), (50, 20), (30, 32), (12, 42), (30, 54), (56, 50)], link=8, colour=STEEL,
          width=2.2)


def metal_ball_and_chain(ctx):
    chain(ctx, [(6, 8), (22, 14), (30, 30)], link=8, colour=STEEL, width=2.2)
    _ball(ctx, 38, 42, 17, STEEL)
    _ring(ctx, 32, 26, 3.5, STEEL, 1.8)


def pole(ctx):
    _stick(ctx, 6, 58, 58, 6, 6, WOOD)
    for t in (0.3, 0.62):
        x, y = 6 + 52 * t, 58 - 52 * t
        _stick(ctx, x - 2, y + 2, x + 2, y - 2, 7, WOOD_DARK, 0.6)


def pole_and_bridge_card(ctx):
    _stick(ctx, 6, 58, 50, 14, 6, WOOD)
    with saved(ctx):
        ctx.translate(46, 16)
        ctx.rotate(math.radians(-45))
        card(ctx, -4, -11, 26, 17, "", (), BLUE, photo=False, stripe=True)
        ctx.rectangle(-6, -3, 10, 6)
        fill(ctx, (0.90, 0.85, 0.65, ), preserve=True)
        outline(ctx, 0.6)
        ctx.new_path()


def tape_strip(ctx, colour, angle, seed, alpha=0.85):
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(angle))
        r = rng(seed)
        pts = [(-26, -8)]
        for i in range(4):
            pts.append((26 + r.uniform(-1.5, 1.5), -8 + i * 5.3))
        pts.append((26, 8))
        for i in range(4):
            pts.append((-26 + r.uniform(-1.5, 1.5), 8 - i * 5.3))
        polygon(ctx, pts)
        fill(ctx, linear(0, -8, 0, 8, [(0, lighter(colour, 0.35), alpha), (1, darker(colour, 0.1), alpha)]),
             preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        _shine(ctx, -6, -3, 14, 2, 0.45)


def piece_of_tape_1(ctx):
    tape_strip(ctx, (0.92, 0.82, 0.52), -25, 5)


def piece_of_tape_2(ctx):
    tape_strip(ctx, (0.62, 0.64, 0.68), 25, 8, 1.0)
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.set_line_width(0.7)
    with saved(ctx):
        ctx.translate(32, 32)
        ctx.rotate(math.radians(25))
        for i in range(-24, 26, 3):
            ctx.move_to(i, -8)
            ctx.line_to(i, 8)
        ctx.stroke()


def roll_of_tape(ctx):
    ellipse(ctx, 32, 32, 25, 25)
    ellipse(ctx, 32, 32, 12, 12)
    ctx.set_fill_rule(1)
    fill(ctx, radial(28, 26, 30, [(0, (0.98, 0.90, 0.62)), (1, (0.78, 0.62, 0.30))]), preserve=True)
    ctx.set_fill_rule(0)
    outline(ctx, 1.2)
    ctx.new_path()
    circle(ctx, 32, 32, 15)
    outline(ctx, 3, (0.55, 0.42, 0.28), 1)
    ctx.new_path()
    polygon(ctx, [(50, 46), (58, 56), (52, 60), (44, 50)])
    fill(ctx, (0.95, 0.86, 0.58, 0.9), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()


def charcoal(ctx):
    r = rng(22)
    for (x, y, w, h, a) in ((14, 30, 34, 9, -20), (22, 40, 30, 8, 15), (30, 22, 26, 7, 40)):
        with saved(ctx):
            ctx.translate(x + w / 2, y)
            ctx.rotate(math.radians(a))
            pts = [(-w / 2 + r.uniform(0, 2), -h / 2 + r.uniform(-1, 1)) ,
                   (w / 2 - r.uniform(0, 2), -h / 2 + r.uniform(-1, 1)),
                   (w / 2, r.uniform(-1, 1)), (w / 2 - r.uniform(0, 2), h / 2),
                   (-w / 2 + r.uniform(0, 2), h / 2), (-w / 2, r.uniform(-1, 1))]
            polygon(ctx, pts)
            body(ctx, (0.16, 0.15, 0.16), -w / 2, -h / 2, w, h, 1.2)
            _shine(ctx, -w / 6, -h / 4, w / 4, 1.2, 0.35)
    ctx.set_source_rgba(0.1, 0.1, 0.1, 0.5)
    ctx.set_line_width(3)
    ctx.move_to(10, 56)
    ctx.curve_to(20, 50, 34, 60, 52, 54)
    ctx.stroke()


def fish(ctx):
    ctx.new_path()
    ctx.move_to(6, 32)
    ctx.curve_to(16, 14, 40, 14, 48, 30)
    ctx.line_to(60, 18)
    ctx.line_to(58, 46)
    ctx.line_to(48, 34)
    ctx.curve_to(40, 50, 16, 50, 6, 32)
    ctx.close_path()
    fill(ctx, linear(0, 16, 0, 48, [(0, (0.35, 0.55, 0.72)), (0.5, (0.70, 0.80, 0.85)), (1, (0.85, 0.85, 0.80))]),
         preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    circle(ctx, 15, 28, 3)
    fill(ctx, WHITE)
    circle(ctx, 15.6, 28, 1.5)
    fill(ctx, NIGHT)
    ctx.set_source_rgba(*NIGHT, 0.5)
    ctx.set_line_width(1)
    ctx.new_path()
    ctx.arc(20, 32, 8, -0.9, 0.9)
    ctx.stroke()
    polygon(ctx, [(26, 20), (36, 12), (38, 21)])
    fill(ctx, (0.35, 0.55, 0.72), preserve=True)
    outline(ctx, 0.9)
    ctx.new_path()


def fish_food(ctx):
    ellipse(ctx, 32, 52, 18, 5)
    fill(ctx, darker(SILVER, 0.3))
    ctx.rectangle(14, 18, 36, 34)
    fill(ctx, shaded(ctx, 14, 18, 36, 34, (0.95, 0.55, 0.15), vertical=False))
    ctx.rectangle(14, 18, 36, 34)
    outline(ctx, 1.2)
    ctx.new_path()
    ellipse(ctx, 32, 18, 18, 5)
    fill(ctx, SILVER, preserve=True)
    outline(ctx, 1.1)
    ctx.new_path()
    # A little fish on the label.
    ctx.new_path()
    ctx.move_to(20, 36)
    ctx.curve_to(26, 28, 36, 28, 40, 35)
    ctx.line_to(46, 30)
    ctx.line_to(46, 42)
    ctx.line_to(40, 37)
    ctx.curve_to(36, 44, 26, 44, 20, 36)
    ctx.close_path()
    fill(ctx, (0.25, 0.55, 0.80))
    circle(ctx, 24.5, 35, 1.2)
    fill(ctx, WHITE)


def wool(ctx):
    circle(ctx, 30, 32, 22)
    fill(ctx, radial(24, 24, 30, [(0, (0.95, 0.45, 0.55)), (1, (0.62, 0.18, 0.30))]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    with saved(ctx):
        circle(ctx, 30, 32, 22)
        ctx.clip()
        ctx.set_source_rgba(*darker((0.80, 0.30, 0.40), 0.35), 0.9)
        ctx.set_line_width(1.2)
        for k in range(7):
            ctx.new_path()
            ctx.arc(30 + (k - 3) * 6, 32 - 20, 26, math.radians(60), math.radians(120))
            ctx.stroke()
        for k in range(5):
            ctx.new_path()
            ctx.arc(30 - 26, 32 + (k - 2) * 7, 28, math.radians(-30), math.radians(30))
            ctx.stroke()
    ctx.set_source_rgba(0.85, 0.35, 0.45, 1)
    ctx.set_line_width(1.8)
    ctx.move_to(48, 44)
    ctx.curve_to(56, 50, 50, 58, 60, 60)
    ctx.stroke()


def dough(ctx):
    ctx.new_path()
    ctx.move_to(8, 46)
    ctx.curve_to(6, 28, 22, 18, 34, 20)
    ctx.curve_to(50, 16, 60, 32, 56, 46)
    ctx.curve_to(44, 54, 20, 54, 8, 46)
    ctx.close_path()
    fill(ctx, radial(26, 26, 40, [(0, (0.99, 0.93, 0.78)), (1, (0.85, 0.70, 0.48))]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    for (x, y) in ((24, 34), (38, 30), (32, 42)):
        ellipse(ctx, x, y, 3, 1.5)
        fill(ctx, (0.78, 0.62, 0.42, ))
    ctx.new_path()


def glue(ctx):
    with saved(ctx):
        ctx.translate(32, 34)
        ctx.rotate(math.radians(-30))
        rounded(ctx, -24, -9, 38, 18, 4)
        body(ctx, WHITE, -24, -9, 38, 18, 1.2)
        ctx.rectangle(-18, -9, 22, 18)
        fill(ctx, BLUE)
        text(ctx, "GLUE", -7, 3, 7, WHITE, SANS, True)
        polygon(ctx, [(14, -6), (22, -3), (22, 3), (14, 6)])
        body(ctx, (0.95, 0.55, 0.15), 14, -6, 8, 12, 1)
        polygon(ctx, [(22, -1.5), (30, -0.5), (30, 0.5), (22, 1.5)])
        body(ctx, (0.95, 0.55, 0.15), 22, -1.5, 8, 3, 0.8)
    ellipse(ctx, 54, 16, 3, 4)
    fill(ctx, (0.97, 0.97, 0.92), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()


def sack(ctx, full):
    if full:
        ctx.new_path()
        ctx.move_to(22, 14)
        ctx.curve_to(8, 22, 4, 52, 14, 58)
        ctx.line_to(50, 58)
        ctx.curve_to(60, 52, 56, 22, 42, 14)
        ctx.close_path()
        body(ctx, CLOTH, 6, 14, 52, 44, 1.3)
        ctx.rectangle(24, 8, 16, 8)
        body(ctx, CLOTH, 24, 8, 16, 8, 1)
        _stick(ctx, 20, 14, 44, 14, 2.4, (0.55, 0.40, 0.25), 0.7)
        polygon(ctx, [(24, 8), (40, 8), (36, 3), (28, 3)])
        body(ctx, CLOTH, 24, 3, 16, 5, 0.8)
        for (x, y) in ((50, 50), (54, 56), (47, 57)):
            circle(ctx, x, y, 1.2)
            fill(ctx, (0.90, 0.80, 0.50))
        text(ctx, "SAND", 32, 42, 8, darker(CLOTH, 0.55), SANS, True)
    else:
        polygon(ctx, [(8, 24), (56, 20), (58, 48), (6, 52)])
        body(ctx, CLOTH, 6, 20, 52, 32, 1.3)
        ctx.set_source_rgba(*darker(CLOTH, 0.4), 0.8)
        ctx.set_line_width(1.2)
        for (a, b) in (((14, 30), (28, 46)), ((36, 26), (48, 44))):
            ctx.move_to(*a)
            ctx.line_to(*b)
        ctx.stroke()
        polygon(ctx, [(56, 20), (62, 28), (58, 34)])
        body(ctx, darker(CLOTH, 0.1), 56, 20, 6, 14, 0.8)


def empty_sack(ctx):
    sack(ctx, False)


def full_sack(ctx):
    sack(ctx, True)


def curtain(ctx):
    _stick(ctx, 4, 10, 60, 10, 3, BRASS)
    for i in range(5):
        _ring(ctx, 10 + i * 11, 12, 3, BRASS, 1.4)
    ctx.new_path()
    ctx.move_to(6, 14)
    ctx.line_to(58, 14)
    for i in range(5, -1, -1):
        x = 8 + i * 10
        ctx.line_to(x + 5, 58 - (i % 2) * 3)
    ctx.close_path()
    fill(ctx, linear(6, 0, 58, 0, [(k / 10, (0.72, 0.16, 0.20) if k % 2 else (0.50, 0.08, 0.12))
                                    for k in range(11)]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()


def vine(ctx):
    ctx.new_path()
    ctx.move_to(6, 54)
    ctx.curve_to(20, 40, 8, 24, 26, 20)
    ctx.curve_to(44, 16, 36, 40, 50, 36)
    ctx.curve_to(60, 32, 58, 14, 52, 8)
    ctx.set_line_width(5)
    ctx.set_source_rgba(*NIGHT, 0.9)
    ctx.stroke_preserve()
    ctx.set_line_width(3.2)
    ctx.set_source_rgba(0.35, 0.55, 0.20, 1)
    ctx.stroke()
    for (x, y, a) in ((12, 42, -40), (20, 22, 30), (38, 26, -60), (46, 38, 20), (56, 20, -20)):
        with saved(ctx):
            ctx.translate(x, y)
            ctx.rotate(math.radians(a))
            ellipse(ctx, 5, 0, 6, 3)
            body(ctx, (0.30, 0.62, 0.25), -1, -3, 12, 6, 0.8)


def camera(ctx):
    rounded(ctx, 4, 18, 56, 36, 4)
    body(ctx, (0.20, 0.20, 0.23), 4, 18, 56, 36, 1.2)
    ctx.rectangle(4, 28, 56, 14)
    fill(ctx, (0.12, 0.12, 0.14))
    rounded(ctx, 10, 12, 14, 8, 1.5)
    body(ctx, STEEL_DARK, 10, 12, 14, 8, 1)
    rounded(ctx, 46, 13, 8, 5, 1)
    body(ctx, RED, 46, 13, 8, 5, 0.8)
    circle(ctx, 32, 36, 13)
    body(ctx, STEEL, 19, 23, 26, 26, 1.2)
    circle(ctx, 32, 36, 9)
    fill(ctx, radial(29, 33, 12, [(0, (0.35, 0.45, 0.70)), (1, (0.05, 0.05, 0.10))]))
    _shine(ctx, 29, 32, 3, 2, 0.9)
    rounded(ctx, 48, 22, 8, 5, 1)
    fill(ctx, lighter(GLASS, 0.3))


def camera_and_photo_album(ctx):
    # The album behind, the camera in front.
    with saved(ctx):
        ctx.translate(34, 26)
        ctx.rotate(math.radians(8))
        rounded(ctx, -24, -20, 48, 38, 2)
        body(ctx, LEATHER, -24, -20, 48, 38, 1.2)
        ctx.rectangle(-24, -20, 6, 38)
        fill(ctx, darker(LEATHER, 0.3))
        ctx.rectangle(-10, -13, 26, 18)
        fill(ctx, PAPER, preserve=True)
        outline(ctx, 0.7)
        ctx.new_path()
        ctx.rectangle(-8, -11, 22, 14)
        fill(ctx, linear(0, -11, 0, 3, [(0, (0.45, 0.65, 0.85)), (1, (0.30, 0.50, 0.30))]))
    with saved(ctx):
        ctx.translate(4, 26)
        ctx.scale(0.62, 0.62)
        camera(ctx)


def keypad_button(ctx):
    # The missing key of the street door's keypad: a square key cap with its 5.
    rounded(ctx, 12, 16, 40, 36, 4)
    body(ctx, darker(STEEL, 0.1), 12, 16, 40, 36, 1.2)
    rounded(ctx, 15, 12, 34, 32, 4)
    body(ctx, lighter(STEEL, 0.25), 15, 12, 34, 32, 1.2)
    text(ctx, "5", 32, 37, 22, INK, SANS, True)


# Pieces of a whole --------------------------------------------------------------------------

def _quarter(ctx, quadrant, draw_whole):
    """One quarter of a round thing (1 top left, 2 top right, 3 bottom right, 4 bottom left),
    drawn as big as the tile allows: the circle's centre sits in the opposite corner, so the
    piece's curved edge shows which quarter of the whole it is."""
    corner = {1: (58, 58), 2: (6, 58), 3: (6, 6), 4: (58, 6)}[quadrant]
    start = math.pi + (quadrant - 1) * math.pi / 2
    r = 52

    def piece():
        ctx.new_path()
        ctx.move_to(*corner)
        ctx.arc(corner[0], corner[1], r, start, start + math.pi / 2)
        ctx.close_path()

    with saved(ctx):
        piece()
        ctx.clip()
        ctx.translate(corner[0], corner[1])
        ctx.scale(r / 28, r / 28)
        ctx.translate(-32, -32)
        draw_whole(ctx)
    piece()
    outline(ctx, 1.4)
    ctx.new_path()


def _blue_stone(ctx):
    circle(ctx, 32, 32, 28)
    fill(ctx, radial(24, 22, 40, [(0, lighter(BLUE_STONE, 0.35)), (1, darker(BLUE_STONE, 0.35))]))
    ctx.set_source_rgba(*lighter(BLUE_STONE, 0.6), 0.8)
    ctx.set_line_width(1.4)
    circle(ctx, 32, 32, 20)
    ctx.stroke()
    circle(ctx, 32, 32, 11)
    ctx.stroke()
    ctx.new_path()


def safe_piece(n):
    return lambda ctx: _quarter(ctx, n, _blue_stone)


def _vinyl(ctx):
    circle(ctx, 32, 32, 28)
    fill(ctx, radial(32, 32, 28, [(0, VINYL), (1, lighter(VINYL, 0.08))]))
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.set_line_width(0.6)
    for rr in range(12, 28, 3):
        circle(ctx, 32, 32, rr)
        ctx.stroke()
    circle(ctx, 32, 32, 10)
    fill(ctx, (0.85, 0.25, 0.20))
    circle(ctx, 32, 32, 1.6)
    fill(ctx, NIGHT)
    ellipse(ctx, 22, 20, 10, 3)
    fill(ctx, radial(22, 20, 10, [(0, WHITE, 0.25), (1, WHITE, 0)]))


def record_piece(n):
    return lambda ctx: _quarter(ctx, n, _vinyl)


def record(ctx):
    _vinyl(ctx)
    circle(ctx, 32, 32, 28)
    outline(ctx, 1.2)
    ctx.new_path()


# Where the bell broke: each piece is the bell clipped to one of these, with jagged edges.
BELL_PIECES = {
    1: [(0, 64), (0, 0), (30, 0), (26, 20), (33, 32), (24, 44), (29, 64)],   # the left side
    2: [(30, 0), (64, 0), (64, 30), (44, 25), (33, 32), (26, 20)],           # the crown on the right
    3: [(29, 64), (24, 44), (33, 32), (44, 25), (64, 30), (64, 64)],         # the lip on the right
}


def _bell_path(ctx):
    ctx.new_path()
    ctx.move_to(6, 56)
    ctx.curve_to(12, 48, 10, 28, 16, 16)
    ctx.curve_to(21, 4, 43, 4, 48, 16)
    ctx.curve_to(54, 28, 52, 48, 58, 56)
    ctx.close_path()


def bell_piece(n):
    def draw(ctx):
        pts = BELL_PIECES[n]
        # A piece is drawn a little larger than its place in the bell, centred on the tile.
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        with saved(ctx):
            ctx.translate(32, 32)
            ctx.scale(1.25, 1.25)
            ctx.translate(-(max(6, min(xs)) + min(58, max(xs))) / 2, -(max(4, min(ys)) + min(56, max(ys))) / 2)
            with saved(ctx):
                polygon(ctx, pts)
                ctx.clip()
                _bell_path(ctx)
                fill(ctx, linear(6, 0, 58, 0, [(0, lighter(BRASS, 0.45)), (0.45, BRASS), (1, darker(BRASS, 0.45))]),
                     preserve=True)
                ctx.set_source_rgba(*NIGHT, 0.9)
                ctx.set_line_width(2.4)
                ctx.stroke()
                ctx.set_source_rgba(*darker(BRASS, 0.5), 0.9)
                ctx.set_line_width(1.4)
                ctx.move_to(12, 30)
                ctx.line_to(52, 30)
                ctx.move_to(8, 50)
                ctx.line_to(56, 50)
                ctx.stroke()
            with saved(ctx):
                _bell_path(ctx)
                ctx.clip()
                polygon(ctx, pts)
                ctx.set_source_rgba(*NIGHT, 0.9)
                ctx.set_line_width(2.4)
                ctx.stroke()
    return draw


DISC_RADII = {1: 14, 2: 20, 3: 27}


def disc(n):
    # The three discs stack as rings in the lower room: small, middle and large.
    def draw(ctx):
        r = DISC_RADII[n]
        colour = (SILVER, (0.72, 0.62, 0.42), STEEL_DARK)[n - 1]
        circle(ctx, 32, 32, r)
        circle(ctx, 32, 32, r * 0.3)
        ctx.set_fill_rule(1)
        fill(ctx, radial(28, 26, r * 1.6, [(0, lighter(colour, 0.5)), (1, darker(colour, 0.35))]), preserve=True)
        ctx.set_fill_rule(0)
        outline(ctx, 1.2)
        ctx.new_path()
        ctx.set_source_rgba(*darker(colour, 0.5), 0.9)
        ctx.set_line_width(1)
        circle(ctx, 32, 32, r * 0.75)
        ctx.stroke()
        for k in range(n + 1):
            a = math.radians(-90 + 360 * k / (n + 1))
            circle(ctx, 32 + math.cos(a) * r * 0.55, 32 + math.sin(a) * r * 0.55, 1.4 + r * 0.03)
            fill(ctx, darker(colour, 0.55))
    return draw


COG_TEETH = {1: 8, 2: 11, 3: 14}
COG_COLOURS = {1: BRASS, 2: SILVER, 3: COPPER}


def cog(n):
    def draw(ctx):
        teeth = COG_TEETH[n]
        r_out, r_in = 27, 22
        ctx.new_path()
        for k in range(teeth):
            a0 = 2 * math.pi * k / teeth
            step = 2 * math.pi / teeth
            for (a, rr) in ((a0, r_in), (a0 + step * 0.15, r_out), (a0 + step * 0.45, r_out), (a0 + step * 0.6, r_in)):
                x, y = 32 + math.cos(a) * rr, 32 + math.sin(a) * rr
                ctx.line_to(x, y) if k or a != a0 else ctx.move_to(x, y)
        ctx.close_path()
        circle(ctx, 32, 32, 6)
        ctx.set_fill_rule(1)
        colour = COG_COLOURS[n]
        fill(ctx, radial(26, 24, 40, [(0, lighter(colour, 0.45)), (1, darker(colour, 0.4))]), preserve=True)
        ctx.set_fill_rule(0)
        outline(ctx, 1.2)
        ctx.new_path()
        circle(ctx, 32, 32, 14)
        outline(ctx, 1, darker(colour, 0.45), 0.9)
        ctx.new_path()
    return draw


WEIGHT_LOOKS = {1: ((0.76, 0.45, 0.26), 0.8), 2: (STEEL, 0.9), 3: ((0.30, 0.30, 0.33), 1.0)}


def weight(n):
    # A carved stone-and-metal weight with a handle; each of its own metal and size.
    def draw(ctx):
        colour, s = WEIGHT_LOOKS[n]
        with saved(ctx):
            ctx.translate(32, 36)
            ctx.scale(s, s)
            ctx.new_path()
            ctx.arc(0, -16, 9, math.pi, 0)
            ctx.set_line_width(5)
            ctx.set_source_rgba(*NIGHT, 0.9)
            ctx.stroke_preserve()
            ctx.set_line_width(3.4)
            ctx.set_source_rgba(*colour, 1)
            ctx.stroke()
            polygon(ctx, [(-16, -16), (16, -16), (24, 22), (-24, 22)])
            body(ctx, colour, -24, -16, 48, 38, 1.3, vertical=False)
            ctx.rectangle(-20, 2, 40, 3)
            fill(ctx, darker(colour, 0.3))
            for k in range(n):
                circle(ctx, (k - (n - 1) / 2) * 8, 12, 2.2)
                fill(ctx, lighter(colour, 0.6))
    return draw


ICONS = {
    "magnifyingLens": magnifying_lens,
    "camera": camera,
    "bridgeCard": bridge_card,
    "cameraAndPhotoAlbum": camera_and_photo_album,
    "firstRoomKey": first_room_key,
    "glassPlate": glass_plate,
    "videoTape": video_tape,
    "chainKey": chain_key,
    "looseChain": loose_chain,
    "metalBall": metal_ball,
    "metalBallAndChain": metal_ball_and_chain,
    "pole": pole,
    "poleAndBridgeCard": pole_and_bridge_card,
    "toothpick": toothpick,
    "scrapOfLetter1": scrap_of_letter_1,
    "scrapOfLetter2": scrap_of_letter_2,
    "postcard": postcard,
    "emptyCup": empty_cup,
    "filledCup": filled_cup,
    "keypadButton": keypad_button,
    "paintScraper": paint_scraper,
    "umbrella": umbrella,
    "pieceOfTape1": piece_of_tape_1,
    "pieceOfTape2": piece_of_tape_2,
    "charcoal": charcoal,
    "crowbar": crowbar,
    "apartmentKey": apartment_key,
    "investigationRoomKey": study_key,
    "weirdKey": weird_key,
    "safePiece1": safe_piece(1),
    "safePiece2": safe_piece(2),
    "safePiece3": safe_piece(3),
    "safePiece4": safe_piece(4),
    "rollOfTape": roll_of_tape,
    "matchbook": matchbook,
    "glowingBall": glowing_ball,
    "screwdriver": screwdriver,
    "ring": ring,
    "gun": gun,
    "bb": bb_pellets,
    "loadedGun": loaded_gun,
    "coins": coins,
    "newspaper": newspaper,
    "pencil": pencil,
    "receptionKey": reception_key,
    "roomKey": room_key,
    "bellPiece1": bell_piece(1),
    "recordPiece4": record_piece(4),
    "uvTorch": uv_torch,
    "islandKey": island_key,
    "fish": fish,
    "fishFood": fish_food,
    "sieve": sieve,
    "pilotLicence": pilot_licence,
    "rcCar": rc_car,
    "hallKey1": hall_key(1),
    "hallKey2": hall_key(2),
    "hallKey3": hall_key(3),
    "hallKey4": hall_key(4),
    "hallKey5": hall_key(5),
    "wool": wool,
    "disc1": disc(1),
    "disc2": disc(2),
    "disc3": disc(3),
    "keys": plane_keys,
    "map": map_,
    "windsock": windsock,
    "binoculars": binoculars,
    "cog1": cog(1),
    "cog2": cog(2),
    "cog3": cog(3),
    "crossPlate": cross_plate,
    "glue": glue,
    "dough": dough,
    "bellPiece2": bell_piece(2),
    "bellPiece3": bell_piece(3),
    "recordPiece1": record_piece(1),
    "recordPiece2": record_piece(2),
    "recordPiece3": record_piece(3),
    "record": record,
    "ladder": ladder,
    "emptySack": empty_sack,
    "spear": spear,
    "vine": vine,
    "brush": brush,
    "campingKnife": camping_knife,
    "plate": stone_plate,
    "staff": staff,
    "goggles": goggles,
    "weight3": weight(3),
    "stoneWheel": stone_wheel,
    "fullSack": full_sack,
    "curtain": curtain,
    "weight2": weight(2),
    "weight1": weight(1),
}
