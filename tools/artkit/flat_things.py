"""The flat's own things, on top of the kit: furniture (sofa, desk, low cabinet, bed, bedside
table, bookcase), the wall safe and its stone sockets, the smart speaker, the video recorder and
its tape, the pizza box, photographs and string for a pinboard, a tally painting. Import beside
the kit:

    from artkit import *
    from artkit.city_things import *
    from artkit.flat_things import *
"""

import math

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403

STONE_BLUE = (0.20, 0.45, 0.85)
SAFE_GREY = (0.30, 0.32, 0.34)
CORK = (0.62, 0.46, 0.30)
SOFA = (0.30, 0.36, 0.44)
SPEAKER = (0.16, 0.17, 0.19)
PIZZA_BOX = (0.78, 0.66, 0.46)


def flat_room(c, back=(0.16, 0.2, 0.84, 0.7), wall=(0.50, 0.44, 0.38), floor=WOOD, seed=401, lamp=True):
    """A room of the flat seen from its open side: striped wallpaper, floorboards, a skirting and
    a warm ceiling lamp. Returns the back wall's box."""
    ctx = c.ctx

    def wall_fn(ctx, x, y, w, h):
        ctx.rectangle(x, y, w, h)
        fill(ctx, wall)
        for i in range(int(w / 16) + 2):
            ctx.rectangle(x + i * 16, y, 7, h)
            fill(ctx, (*lighter(wall, 0.07), 0.55))

    def floor_fn(ctx, x, y, w, h):
        planks(ctx, x, y, w, h, floor, 16, seed=seed)

    box = room(ctx, c.w, c.h, back, wall, floor, wall_fn=wall_fn, floor_fn=floor_fn, seed=seed)
    x0, y0, x1, y1 = box
    skirting(ctx, x0, y1 - 6, x1 - x0, 6, darker(wall, 0.5))
    if lamp:
        pool_of_light(ctx, c.w / 2, y0 + 40, c.w * 0.42, c.h * 0.35, AMBER, 0.2)
        ctx.move_to(c.w / 2, 0)
        ctx.line_to(c.w / 2, y0 - 14)
        ctx.set_source_rgba(*NIGHT, 1)
        ctx.set_line_width(1)
        ctx.stroke()
        polygon(ctx, [(c.w / 2 - 7, y0 - 24), (c.w / 2 + 7, y0 - 24), (c.w / 2 + 17, y0 - 12), (c.w / 2 - 17, y0 - 12)])
        body(ctx, mix(PARCHMENT, AMBER, 0.3), c.w / 2 - 17, y0 - 24, 34, 12, 1)
        glow(ctx, c.w / 2, y0 - 10, 22, AMBER, 0.6)
    return box


def night_window(ctx, x, y, w, h, seed=402):
    """A window onto the city at night: a dark sky, the lit windows of the houses across the street."""
    def city(ctx, x, y, w, h):
        ctx.rectangle(x, y, w, h)
        fill(ctx, linear(0, y, 0, y + h, [(0, (0.03, 0.04, 0.10)), (1, (0.14, 0.14, 0.24))]))
        r = rng(seed)
        for k in range(3):
            bx = x + k * w / 3 + r.uniform(-4, 4)
            by = y + h * r.uniform(0.35, 0.6)
            ctx.rectangle(bx, by, w / 3 - 3, h)
            fill(ctx, (0.10, 0.10, 0.14))
            for wy in range(int(by + 5), int(y + h), 9):
                for wx in range(int(bx + 4), int(bx + w / 3 - 8), 8):
                    if r.random() < 0.35:
                        ctx.rectangle(wx, wy, 4, 5)
                        fill(ctx, (1.0, 0.85, 0.45, 0.85))
    window(ctx, x, y, w, h, "dark", outside=city)


def sofa(ctx, x, y, w, h, colour=SOFA):
    """A two-seat sofa seen from the front."""
    rounded(ctx, x + w * 0.06, y, w * 0.88, h * 0.55, 6)
    body(ctx, colour, x + w * 0.06, y, w * 0.88, h * 0.55, 1.2)
    for k in range(2):
        rounded(ctx, x + w * (0.12 + k * 0.39), y + h * 0.42, w * 0.37, h * 0.3, 5)
        body(ctx, lighter(colour, 0.08), x + w * 0.12, y + h * 0.42, w * 0.37, h * 0.3, 1)
    for ax in (x, x + w * 0.88):
        rounded(ctx, ax, y + h * 0.25, w * 0.12, h * 0.65, 5)
        body(ctx, darker(colour, 0.1), ax, y + h * 0.25, w * 0.12, h * 0.65, 1.2)
    rounded(ctx, x + w * 0.1, y + h * 0.7, w * 0.8, h * 0.22, 3)
    body(ctx, darker(colour, 0.15), x + w * 0.1, y + h * 0.7, w * 0.8, h * 0.22, 1)
    for lx in (x + w * 0.08, x + w * 0.9):
        ctx.rectangle(lx, y + h * 0.9, w * 0.03, h * 0.1)
        fill(ctx, WOOD_DARK)


def desk(ctx, x, y, w, h, colour=WOOD_DARK):
    """A plain desk seen from the front: its top's edge, a drawer and two legs."""
    ctx.rectangle(x, y, w, h * 0.14)
    body(ctx, lighter(colour, 0.1), x, y, w, h * 0.14, 1.2)
    ctx.rectangle(x + w * 0.62, y + h * 0.14, w * 0.34, h * 0.3)
    body(ctx, colour, x + w * 0.62, y + h * 0.14, w * 0.34, h * 0.3, 1)
    ctx.rectangle(x + w * 0.76, y + h * 0.27, w * 0.06, h * 0.04)
    fill(ctx, BRASS)
    for lx in (x + w * 0.03, x + w * 0.92):
        ctx.rectangle(lx, y + h * 0.14, w * 0.05, h * 0.86)
        body(ctx, colour, lx, y + h * 0.14, w * 0.05, h * 0.86, 1)


def low_cabinet(ctx, x, y, w, h, colour=WOOD_DARK, doors=2):
    """A low sideboard: top, doors with knobs, short feet."""
    ctx.rectangle(x, y, w, h * 0.12)
    body(ctx, lighter(colour, 0.12), x, y, w, h * 0.12, 1.2)
    ctx.rectangle(x + 3, y + h * 0.12, w - 6, h * 0.78)
    body(ctx, colour, x + 3, y + h * 0.12, w - 6, h * 0.78, 1.2)
    dw = (w - 10) / doors
    for k in range(doors):
        ctx.rectangle(x + 5 + k * dw, y + h * 0.17, dw - 2, h * 0.68)
        outline(ctx, 1, darker(colour, 0.4))
        circle(ctx, x + 5 + k * dw + (dw - 8 if k % 2 == 0 else 6), y + h * 0.5, 2)
        fill(ctx, BRASS)
    for fx in (x + 6, x + w - 12):
        ctx.rectangle(fx, y + h * 0.9, 6, h * 0.1)
        fill(ctx, NIGHT)


def rug(ctx, cx, cy, rx, ry, colour=(0.45, 0.16, 0.14)):
    ellipse(ctx, cx, cy, rx, ry)
    fill(ctx, colour)
    ellipse(ctx, cx, cy, rx * 0.82, ry * 0.78)
    ctx.set_source_rgba(*PARCHMENT, 0.35)
    ctx.set_line_width(2)
    ctx.stroke()


def stone_piece(ctx, cx, cy, r, colour=STONE_BLUE):
    """One of the safe's blue stone pieces: a cut stone with a light facet."""
    polygon(ctx, [(cx - r, cy - r * 0.2), (cx - r * 0.3, cy - r), (cx + r * 0.8, cy - r * 0.6), (cx + r, cy + r * 0.4),
                  (cx + r * 0.1, cy + r), (cx - r * 0.8, cy + r * 0.6)])
    body(ctx, colour, cx - r, cy - r, 2 * r, 2 * r, 1, amount=0.35)
    ctx.move_to(cx - r * 0.3, cy - r)
    ctx.line_to(cx, cy)
    ctx.line_to(cx + r, cy + r * 0.4)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(max(0.6, r * 0.08))
    ctx.stroke()


def socket(ctx, cx, cy, r):
    """An empty stone-shaped socket cut into steel."""
    polygon(ctx, [(cx - r, cy - r * 0.2), (cx - r * 0.3, cy - r), (cx + r * 0.8, cy - r * 0.6), (cx + r, cy + r * 0.4),
                  (cx + r * 0.1, cy + r), (cx - r * 0.8, cy + r * 0.6)])
    fill(ctx, linear(cx - r, cy - r, cx + r, cy + r, [(0, (0.04, 0.04, 0.05)), (1, (0.22, 0.22, 0.24))]), preserve=True)
    outline(ctx, max(0.8, r * 0.06), (0.55, 0.56, 0.58))
    ctx.new_path()


def wall_safe(ctx, x, y, w, h, sockets=4, state="closed", inside=None):
    """A steel safe set in the wall: a door with a row (or square) of stone sockets and a handle;
    "open" shows the door swung aside and the inside (inside(ctx, x, y, w, h) paints it)."""
    rounded(ctx, x, y, w, h, 3)
    body(ctx, darker(SAFE_GREY, 0.2), x, y, w, h, 1.4)
    m = min(w, h) * 0.08
    ix, iy, iw, ih = x + m, y + m, w - 2 * m, h - 2 * m
    if state == "open":
        ctx.rectangle(ix, iy, iw, ih)
        fill(ctx, linear(ix, iy, ix, iy + ih, [(0, (0.06, 0.06, 0.07)), (1, (0.16, 0.16, 0.18))]))
        if inside:
            inside(ctx, ix, iy, iw, ih)
        polygon(ctx, [(ix + iw, iy), (ix + iw + m * 2.5, iy - m * 0.6), (ix + iw + m * 2.5, iy + ih + m * 0.6), (ix + iw, iy + ih)])
        body(ctx, SAFE_GREY, ix + iw, iy, m * 2.5, ih, 1.2)
        return
    rounded(ctx, ix, iy, iw, ih, 2)
    body(ctx, SAFE_GREY, ix, iy, iw, ih, 1.2)
    for hx in (ix + 2, ix + iw - 6):
        for hy in (iy + ih * 0.2, iy + ih * 0.7):
            ctx.rectangle(hx, hy, 4, ih * 0.1)
            body(ctx, STEEL, hx, hy, 4, ih * 0.1, 0.5)


def safe_socket_places(x, y, w, h, n=4, square=False):
    """Where the stone sockets sit on a safe door drawn at (x, y, w, h)."""
    if square:
        return [(x + w * (0.3 + 0.4 * (k % 2)), y + h * (0.3 + 0.4 * (k // 2))) for k in range(n)]
    return [(x + w * (0.2 + 0.6 * k / (n - 1)), y + h * 0.5) for k in range(n)]


def smart_speaker(ctx, cx, base, w, h, ring=False):
    """A round smart speaker: a fabric cylinder with a light ring on its top."""
    x, y = cx - w / 2, base - h
    rounded(ctx, x, y + h * 0.08, w, h * 0.92, w * 0.25)
    body(ctx, SPEAKER, x, y + h * 0.08, w, h * 0.92, 1.2)
    for k in range(int(h / 4)):
        ctx.rectangle(x + w * 0.1, y + h * 0.25 + k * 4, w * 0.8, 1)
        fill(ctx, (1, 1, 1, 0.05))
    ellipse(ctx, cx, y + h * 0.1, w / 2, h * 0.08)
    fill(ctx, (0.24, 0.25, 0.28), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    ellipse(ctx, cx, y + h * 0.1, w * 0.38, h * 0.05)
    ctx.set_source_rgba(*((0.3, 0.75, 1.0) if ring else (0.35, 0.36, 0.40)), 1)
    ctx.set_line_width(max(1, w * 0.05))
    ctx.stroke()
    text(ctx, "Fenwold-E", cx, y + h * 0.62, w * 0.14, (0.75, 0.76, 0.80), SANS, True, max_width=w * 0.8)


def speaker_ring(c, on, spread=0.6, rx=0.4, ry=0.3, line=1.6):
    """The speaker's light ring filling the picture c: blue with its glow when on, grey when off."""
    ctx = c.ctx
    if on:
        glow(ctx, c.cx, c.cy, c.w * spread, (0.3, 0.75, 1.0), 0.8)
    ellipse(ctx, c.cx, c.cy, c.w * rx, c.h * ry)
    ctx.set_source_rgba(*((0.45, 0.85, 1.0) if on else (0.35, 0.36, 0.40)), 1)
    ctx.set_line_width(line)
    ctx.stroke()


def video_recorder(ctx, x, y, w, h, colour=(0.12, 0.12, 0.13), buttons=True):
    """A video recorder seen from the front: its tape slot's flap, a clock window and buttons."""
    rounded(ctx, x, y, w, h, 2)
    body(ctx, colour, x, y, w, h, 1.2)
    ctx.rectangle(x + w * 0.06, y + h * 0.25, w * 0.46, h * 0.3)
    fill(ctx, (0.04, 0.04, 0.05), preserve=True)
    outline(ctx, 0.8, (0.3, 0.3, 0.32))
    ctx.new_path()
    ctx.rectangle(x + w * 0.6, y + h * 0.25, w * 0.2, h * 0.28)
    fill(ctx, (0.05, 0.08, 0.06))
    text(ctx, "0:00", x + w * 0.7, y + h * 0.48, h * 0.22, (0.3, 1.0, 0.5), MONO, True)
    if buttons:
        for k in range(4):
            ctx.rectangle(x + w * (0.06 + k * 0.09), y + h * 0.68, w * 0.07, h * 0.14)
            fill(ctx, (0.35, 0.35, 0.38))
    circle(ctx, x + w * 0.9, y + h * 0.4, h * 0.07)
    fill(ctx, RED)


def video_tape(ctx, x, y, w, h, label="", colour=(0.08, 0.08, 0.09)):
    """A video cassette seen from above: black case, two reel windows, a paper label."""
    rounded(ctx, x, y, w, h, 2)
    body(ctx, colour, x, y, w, h, 1.2)
    ctx.rectangle(x + w * 0.1, y + h * 0.12, w * 0.8, h * 0.36)
    fill(ctx, PAPER, preserve=True)
    outline(ctx, 0.6)
    ctx.new_path()
    if label:
        text(ctx, label, x + w / 2, y + h * 0.4, h * 0.24, INK, SANS, True, max_width=w * 0.7)
    ctx.rectangle(x + w * 0.3, y + h * 0.58, w * 0.4, h * 0.26)
    fill(ctx, (0.25, 0.22, 0.20))
    for rx in (x + w * 0.38, x + w * 0.62):
        circle(ctx, rx, y + h * 0.71, h * 0.1)
        fill(ctx, (0.55, 0.55, 0.58))


def pizza_box(ctx, x, y, w, h, state="closed"):
    """A takeaway pizza box seen a little from above; "open" shows the lid up and the pizza."""
    if state == "open":
        polygon(ctx, [(x, y + h * 0.45), (x + w * 0.08, y), (x + w * 0.92, y), (x + w, y + h * 0.45)])
        body(ctx, PIZZA_BOX, x, y, w, h * 0.45, 1)
        polygon(ctx, [(x, y + h * 0.45), (x + w, y + h * 0.45), (x + w, y + h), (x, y + h)])
        body(ctx, darker(PIZZA_BOX, 0.1), x, y + h * 0.45, w, h * 0.55, 1)
        return
    polygon(ctx, [(x + w * 0.06, y), (x + w * 0.94, y), (x + w, y + h * 0.78), (x, y + h * 0.78)])
    body(ctx, PIZZA_BOX, x, y, w, h * 0.78, 1.1)
    ctx.rectangle(x, y + h * 0.78, w, h * 0.22)
    body(ctx, darker(PIZZA_BOX, 0.15), x, y + h * 0.78, w, h * 0.22, 1)
    circle(ctx, x + w / 2, y + h * 0.4, min(w, h) * 0.22)
    fill(ctx, (0.75, 0.18, 0.14, 0.85))
    text(ctx, "PIZZA", x + w / 2, y + h * 0.46, min(w, h) * 0.16, PARCHMENT, SERIF, True)


def pizza(ctx, cx, cy, r, eaten=2):
    """A pizza seen from above, a few slices gone."""
    circle(ctx, cx, cy, r)
    fill(ctx, (0.80, 0.56, 0.28), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    circle(ctx, cx, cy, r * 0.86)
    fill(ctx, (0.82, 0.28, 0.16))
    r0 = rng(int(r))
    for _ in range(16):
        a, d = r0.uniform(0, 6.28), r0.uniform(0.1, 0.75) * r
        circle(ctx, cx + math.cos(a) * d, cy + math.sin(a) * d, r * 0.09)
        fill(ctx, (0.95, 0.88, 0.55) if r0.random() < 0.5 else (0.55, 0.12, 0.10))
    for k in range(eaten):
        a0, a1 = math.radians(-90 + k * 45), math.radians(-45 + k * 45)
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r + 2, a0, a1)
        ctx.close_path()
        fill(ctx, PIZZA_BOX)
    for k in range(8):
        a = math.radians(-90 + k * 45)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
    ctx.set_source_rgba(0.3, 0.15, 0.05, 0.5)
    ctx.set_line_width(1)
    ctx.stroke()


def photo(ctx, x, y, w, h, scene="city", angle=0, seed=403):
    """A pinned photograph with a white border; scenes "city", "car", "face", "water", "bridge"."""
    with saved(ctx):
        ctx.translate(x + w / 2, y + h / 2)
        ctx.rotate(math.radians(angle))
        x0, y0 = -w / 2, -h / 2
        shadow(ctx, 2, h / 2, w * 0.45, 3, 0.3)
        ctx.rectangle(x0, y0, w, h)
        fill(ctx, (0.95, 0.94, 0.90), preserve=True)
        outline(ctx, 0.6)
        ctx.new_path()
        m = min(w, h) * 0.07
        px, py, pw, ph = x0 + m, y0 + m, w - 2 * m, h - 3 * m
        ctx.rectangle(px, py, pw, ph)
        ctx.clip()
        photo_scene(ctx, px, py, pw, ph, scene, seed)
    circle(ctx, x + w / 2, y + min(w, h) * 0.06, max(1.5, min(w, h) * 0.05))
    body(ctx, RED, x, y, w, h, 0.6)


def photo_scene(ctx, x, y, w, h, scene="city", seed=403):
    """What a photograph shows, painted into (x, y, w, h)."""
    if scene == "water":
        ctx.rectangle(x, y, w, h)
        fill(ctx, linear(0, y, 0, y + h, [(0, (0.25, 0.35, 0.45)), (1, (0.05, 0.12, 0.20))]))
        for k in range(5):
            ctx.move_to(x, y + h * (0.3 + k * 0.14))
            ctx.curve_to(x + w * 0.3, y + h * (0.26 + k * 0.14), x + w * 0.6, y + h * (0.34 + k * 0.14), x + w, y + h * (0.3 + k * 0.14))
            ctx.set_source_rgba(1, 1, 1, 0.2)
            ctx.set_line_width(1)
            ctx.stroke()
        return
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(0, y, 0, y + h, [(0, (0.45, 0.50, 0.60)), (1, (0.75, 0.70, 0.60))]))
    if scene == "car":
        car(ctx, x + w * 0.1, y + h * 0.45, w * 0.8, h * 0.4, (0.55, 0.12, 0.12), "dark")
        ctx.rectangle(x, y + h * 0.85, w, h * 0.15)
        fill(ctx, (0.3, 0.3, 0.32))
    elif scene == "face":
        circle(ctx, x + w / 2, y + h * 0.42, min(w, h) * 0.22)
        fill(ctx, (0.85, 0.68, 0.55))
        ctx.arc(x + w / 2, y + h * 0.36, min(w, h) * 0.25, math.pi, 2 * math.pi)
        fill(ctx, (0.35, 0.2, 0.12))
        polygon(ctx, [(x + w * 0.2, y + h), (x + w * 0.3, y + h * 0.68), (x + w * 0.7, y + h * 0.68), (x + w * 0.8, y + h)])
        fill(ctx, (0.3, 0.4, 0.6))
    elif scene == "bridge":
        ctx.rectangle(x, y + h * 0.7, w, h * 0.3)
        fill(ctx, (0.2, 0.3, 0.4))
        ctx.move_to(x, y + h * 0.55)
        ctx.curve_to(x + w * 0.3, y + h * 0.35, x + w * 0.7, y + h * 0.35, x + w, y + h * 0.55)
        ctx.set_source_rgba(0.2, 0.2, 0.22, 1)
        ctx.set_line_width(max(1.5, h * 0.06))
        ctx.stroke()
        for k in range(6):
            ctx.rectangle(x + w * (0.05 + k * 0.18), y + h * 0.45, 2, h * 0.28)
            fill(ctx, (0.2, 0.2, 0.22))
    else:
        r = rng(seed)
        for k in range(5):
            bh = h * r.uniform(0.3, 0.75)
            ctx.rectangle(x + k * w / 5, y + h - bh, w / 5 - 1, bh)
            fill(ctx, (0.25, 0.26, 0.30))


def string_line(ctx, points, colour=RED, width=1.4):
    """Red string stretched between pins."""
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgba(*colour, 0.9)
    ctx.set_line_width(width)
    ctx.stroke()


def cork_board(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    body(ctx, WOOD_DARK, x, y, w, h, 1.2)
    m = max(4, min(w, h) * 0.04)
    ctx.rectangle(x + m, y + m, w - 2 * m, h - 2 * m)
    fill(ctx, CORK)
    noise(ctx, x + m, y + m, w - 2 * m, h - 2 * m, int(w + h), w * h / 30, BLACK, 0.12, (0.3, 1.0))


def tally(ctx, cx, cy, n, size, colour=INK, width=None, step=None):
    """n tally marks, grouped in fives with the slash, centred on (cx, cy)."""
    step = step or size * 0.28
    groups, rest = divmod(n, 5)
    marks = [4] * groups + ([rest] if rest else [])
    total = sum(m * step for m in marks) + (len(marks) - 1) * step * 1.2
    x = cx - total / 2
    ctx.set_source_rgba(*colour, 1)
    ctx.set_line_width(width or max(1.2, size * 0.08))
    ctx.set_line_cap(1)
    for g, m in enumerate(marks):
        x0 = x
        for _ in range(m):
            ctx.move_to(x + step * 0.5, cy - size / 2)
            ctx.line_to(x + step * 0.5, cy + size / 2)
            x += step
        if g < groups:
            ctx.move_to(x0 - step * 0.2, cy + size * 0.3)
            ctx.line_to(x + step * 0.2, cy - size * 0.3)
        ctx.stroke()
        x += step * 1.2


def bed(ctx, x, y, w, h, colour=(0.55, 0.60, 0.70)):
    """A double bed seen from its foot: headboard, pillows, cover."""
    rounded(ctx, x + w * 0.05, y, w * 0.9, h * 0.5, 6)
    body(ctx, WOOD_DARK, x + w * 0.05, y, w * 0.9, h * 0.5, 1.2)
    for k in range(2):
        rounded(ctx, x + w * (0.14 + k * 0.38), y + h * 0.26, w * 0.34, h * 0.2, 8)
        body(ctx, (0.92, 0.92, 0.88), x + w * 0.14, y + h * 0.26, w * 0.34, h * 0.2, 1)
    polygon(ctx, [(x + w * 0.08, y + h * 0.42), (x + w * 0.92, y + h * 0.42), (x + w, y + h * 0.85), (x, y + h * 0.85)])
    body(ctx, colour, x, y + h * 0.42, w, h * 0.43, 1.2)
    ctx.rectangle(x, y + h * 0.85, w, h * 0.15)
    body(ctx, darker(colour, 0.2), x, y + h * 0.85, w, h * 0.15, 1)


def bookcase_shelf(ctx, x, y, w, h, seed=404, books=True):
    """A wall shelf board with books standing on it."""
    if books:
        r = rng(seed)
        bx = x + 4
        while bx < x + w - 10:
            bw = r.uniform(7, 12)
            bh = h * r.uniform(0.6, 0.95)
            col = r.choice([RED, BLUE, GREEN, (0.5, 0.3, 0.15), (0.6, 0.5, 0.2), (0.3, 0.2, 0.35)])
            ctx.rectangle(bx, y + h - bh, bw, bh)
            body(ctx, darker(col, 0.2), bx, y + h - bh, bw, bh, 0.6)
            bx += bw + 1
    ctx.rectangle(x - 3, y + h, w + 6, 5)
    body(ctx, WOOD, x - 3, y + h, w + 6, 5, 1)


def gold_box(ctx, x, y, w, h, state="closed", inside=None):
    """A small gilded box with four buttons on its front; "open" shows the lid up."""
    gold = (0.85, 0.66, 0.22)
    box(ctx, x, y, w, h, state, gold, lid=0.3, inside=inside, metal_edges=False)
    if state == "closed":
        for k in range(4):
            circle(ctx, x + w * (0.26 + k * 0.16), y + h * 0.68, max(1.5, h * 0.06))
            body(ctx, darker(gold, 0.3), x, y, w, h, 0.5)


def chain_photo_art(scene, seed):
    """The ART of one picture of the pinboard's chain: the photograph filling a dark view."""

    def background(c):
        c.ctx.rectangle(0, 0, c.w, c.h)
        fill(c.ctx, (0.02, 0.02, 0.03))

    def image(c):
        ctx = c.ctx
        ctx.rectangle(0, 0, c.w, c.h)
        fill(ctx, (0.95, 0.94, 0.90))
        with saved(ctx):
            ctx.rectangle(16, 16, c.w - 32, c.h - 32)
            ctx.clip()
            photo_scene(ctx, 16, 16, c.w - 32, c.h - 32, scene, seed=seed)
        vignette(ctx, c.w, c.h, 0.7)

    return {"images/background.png": background, "images/image.png": image}
