"""Parametric drawings of what rooms are made of. Every function draws into a cairo context in
content units (see core.Canvas); positions are the thing's box (x, y, w, h) or its centre. The
`state` argument names the look a room switches between; the docstring lists the states."""

import math

from .core import (AMBER, BLACK, BLUE, BRASS, BRICK, CONCRETE, CONCRETE_DARK, GLASS, GREEN, INK, MONO, NIGHT,
                   PAPER, PARCHMENT, PHOSPHOR, RED, RUST, SANS, SCREEN, SERIF, STEEL, STEEL_DARK, WHITE, WOOD,
                   WOOD_DARK, YELLOW, body, circle, darker, ellipse, fill, glow, lighter, linear, mix, noise,
                   outline, polygon, radial, rng, rounded, saved, shaded, shadow, text, text_block)


# Surfaces -----------------------------------------------------------------------------------

def concrete(ctx, x, y, w, h, colour=CONCRETE, seed=1, stains=True):
    """A poured concrete surface with grit, form-board seams and water stains."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, lighter(colour, 0.06)), (1, darker(colour, 0.25))]))
    noise(ctx, x, y, w, h, seed, w * h / 40, BLACK, 0.10)
    noise(ctx, x, y, w, h, seed + 7, w * h / 90, WHITE, 0.05)
    r = rng(seed)
    if stains:
        for _ in range(int(w / 90) + 1):
            sx = x + r.uniform(0, w)
            sw = r.uniform(8, 30)
            ctx.set_source(linear(0, y, 0, y + h * r.uniform(0.3, 0.8), [(0, BLACK, 0.18), (1, BLACK, 0)]))
            ctx.rectangle(sx, y, sw, h)
            ctx.fill()


def bricks(ctx, x, y, w, h, colour=BRICK, brick=(22, 9), mortar=CONCRETE_DARK, seed=2):
    """Brick courses in running bond, each brick a little different."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, mortar)
    bw, bh = brick
    r = rng(seed)
    row = 0
    yy = y
    while yy < y + h:
        off = (bw / 2) * (row % 2)
        xx = x - off
        while xx < x + w:
            c = mix(colour, darker(colour, 0.4), r.uniform(0, 0.5))
            rounded(ctx, xx + 0.8, yy + 0.8, bw - 1.6, bh - 1.6, 0.8)
            fill(ctx, linear(0, yy, 0, yy + bh, [(0, lighter(c, 0.12)), (1, darker(c, 0.12))]))
            xx += bw
        yy += bh
        row += 1


def tiles(ctx, x, y, w, h, colour=(0.75, 0.78, 0.76), size=16, seed=3):
    """Square wall tiles with grout lines and a few cracked ones."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, darker(colour, 0.45))
    r = rng(seed)
    yy = y
    while yy < y + h:
        xx = x
        while xx < x + w:
            c = mix(colour, darker(colour, 0.25), r.uniform(0, 0.4))
            rounded(ctx, xx + 0.7, yy + 0.7, size - 1.4, size - 1.4, 1)
            fill(ctx, linear(xx, yy, xx + size, yy + size, [(0, lighter(c, 0.15)), (1, c)]))
            xx += size
        yy += size


def planks(ctx, x, y, w, h, colour=WOOD, plank=14, vertical=False, seed=4):
    """Wooden boards with grain, laid across (or up)."""
    r = rng(seed)
    n = int((w if vertical else h) / plank) + 1
    for i in range(n):
        c = mix(colour, darker(colour, 0.35), r.uniform(0, 0.5))
        if vertical:
            ctx.rectangle(x + i * plank, y, plank, h)
        else:
            ctx.rectangle(x, y + i * plank, w, plank)
        fill(ctx, c, preserve=True)
        outline(ctx, 0.6, alpha=0.5)
        ctx.new_path()
        for _ in range(4):
            ctx.set_source_rgba(*darker(c, 0.3), 0.35)
            ctx.set_line_width(0.4)
            if vertical:
                gx = x + i * plank + r.uniform(2, plank - 2)
                ctx.move_to(gx, y)
                ctx.curve_to(gx + 1.5, y + h / 3, gx - 1.5, y + 2 * h / 3, gx, y + h)
            else:
                gy = y + i * plank + r.uniform(2, plank - 2)
                ctx.move_to(x, gy)
                ctx.curve_to(x + w / 3, gy + 1.5, x + 2 * w / 3, gy - 1.5, x + w, gy)
            ctx.stroke()


def metal(ctx, x, y, w, h, colour=STEEL, r=0, line=1.2, rivets=False):
    """A brushed metal plate, lit along the top, with rivets at the corners if asked."""
    rounded(ctx, x, y, w, h, r)
    fill(ctx, linear(x, y, x + w * 0.3, y + h, [(0, lighter(colour, 0.25)), (0.5, colour), (1, darker(colour, 0.3))]),
         preserve=True)
    outline(ctx, line)
    ctx.new_path()
    if rivets:
        m = min(w, h) * 0.1 + 1.5
        for px, py in [(x + m, y + m), (x + w - m, y + m), (x + m, y + h - m), (x + w - m, y + h - m)]:
            circle(ctx, px, py, max(0.8, min(w, h) * 0.035))
            fill(ctx, linear(px - 1, py - 1, px + 1, py + 1, [(0, lighter(colour, 0.5)), (1, darker(colour, 0.5))]))


def room(ctx, w, h, back=(0.14, 0.28, 0.86, 0.70), wall=CONCRETE, floor=CONCRETE_DARK, ceiling=None, seed=5,
         side_walls=True, wall_fn=None, floor_fn=None):
    """A room seen from its open side: back wall as the fraction box `back` (x0, y0, x1, y1 of w
    and h), side walls, floor and ceiling converging on it. wall_fn / floor_fn(ctx, x, y, w, h)
    paint a surface instead of concrete (clipped to it)."""
    x0, y0, x1, y1 = back[0] * w, back[1] * h, back[2] * w, back[3] * h
    ceiling = ceiling or darker(wall, 0.55)
    surfaces = [
        ("ceiling", [(0, 0), (w, 0), (x1, y0), (x0, y0)], ceiling, 0.25),
        ("floor", [(0, h), (x0, y1), (x1, y1), (w, h)], floor, 0.0),
    ]
    if side_walls:
        surfaces += [("left", [(0, 0), (x0, y0), (x0, y1), (0, h)], darker(wall, 0.3), 0.0),
                     ("right", [(w, 0), (x1, y0), (x1, y1), (w, h)], darker(wall, 0.38), 0.0)]
    for name, pts, col, _ in surfaces:
        with saved(ctx):
            polygon(ctx, pts)
            ctx.clip()
            if name == "floor" and floor_fn:
                floor_fn(ctx, 0, y1, w, h - y1)
            elif name in ("left", "right") and wall_fn:
                wall_fn(ctx, 0, 0, w, h)
                ctx.rectangle(0, 0, w, h)
                fill(ctx, (0, 0, 0, 0.35 if name == "left" else 0.45))
            else:
                concrete(ctx, 0, 0, w, h, col, seed + len(name), stains=name != "floor")
            # Depth: each surface darkens away from the viewer's light.
            if name == "floor":
                ctx.set_source(linear(0, y1, 0, h, [(0, BLACK, 0.45), (1, BLACK, 0.05)]))
                ctx.paint()
            elif name == "ceiling":
                ctx.set_source(linear(0, 0, 0, y0, [(0, BLACK, 0.3), (1, BLACK, 0.6)]))
                ctx.paint()
            elif name == "left":
                ctx.set_source(linear(0, 0, x0, 0, [(0, BLACK, 0.05), (1, BLACK, 0.35)]))
                ctx.paint()
            else:
                ctx.set_source(linear(w, 0, x1, 0, [(0, BLACK, 0.05), (1, BLACK, 0.4)]))
                ctx.paint()
    with saved(ctx):
        ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
        ctx.clip()
        if wall_fn:
            wall_fn(ctx, x0, y0, x1 - x0, y1 - y0)
        else:
            concrete(ctx, x0, y0, x1 - x0, y1 - y0, wall, seed)
    # Corner lines.
    ctx.set_source_rgba(*NIGHT, 0.6)
    ctx.set_line_width(1.2)
    for a, b in [((0, 0), (x0, y0)), ((w, 0), (x1, y0)), ((0, h), (x0, y1)), ((w, h), (x1, y1))]:
        ctx.move_to(*a)
        ctx.line_to(*b)
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.stroke()
    return x0, y0, x1, y1


def skirting(ctx, x, y, w, h=5, colour=CONCRETE_DARK):
    ctx.rectangle(x, y, w, h)
    body(ctx, colour, x, y, w, h, 0.8)


def pool_of_light(ctx, cx, cy, rx, ry, colour=AMBER, alpha=0.35):
    """Warm light thrown on a wall or floor by a lamp."""
    with saved(ctx):
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        ctx.set_source(radial(0, 0, 1, [(0, colour, alpha), (0.6, colour, alpha * 0.35), (1, colour, 0)]))
        circle(ctx, 0, 0, 1)
        ctx.fill()


def light_cone(ctx, x, y, top_w, bottom_w, length, colour=AMBER, alpha=0.22):
    """A beam falling from a lamp at (x, y) downwards."""
    polygon(ctx, [(x - top_w / 2, y), (x + top_w / 2, y), (x + bottom_w / 2, y + length), (x - bottom_w / 2, y + length)])
    ctx.set_source(linear(0, y, 0, y + length, [(0, colour, alpha), (1, colour, 0)]))
    ctx.fill()


def crack(ctx, x, y, size, seed=6, width=1.4, colour=NIGHT, branches=5):
    """Jagged cracks spreading from (x, y)."""
    r = rng(seed)
    ctx.set_line_width(width)
    ctx.set_source_rgba(*colour, 0.9)
    for b in range(branches):
        angle = (b / branches) * 2 * math.pi + r.uniform(-0.4, 0.4)
        px, py = x, y
        ctx.move_to(px, py)
        steps = 5
        for i in range(steps):
            angle += r.uniform(-0.6, 0.6)
            step = size / steps * r.uniform(0.6, 1.3)
            px += math.cos(angle) * step
            py += math.sin(angle) * step
            ctx.line_to(px, py)
        ctx.stroke()
        ctx.set_line_width(max(0.4, width * 0.7))


def hole_in_wall(ctx, cx, cy, rx, ry, seed=7, inside=(0.02, 0.02, 0.04), rim=CONCRETE):
    """A smashed opening: a ragged dark hole with broken edges and rubble below."""
    r = rng(seed)
    pts = []
    n = 18
    for i in range(n):
        a = i / n * 2 * math.pi
        k = r.uniform(0.78, 1.08)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    polygon(ctx, [(px + (px - cx) * 0.12, py + (py - cy) * 0.12) for px, py in pts])
    fill(ctx, darker(rim, 0.45))
    polygon(ctx, pts)
    fill(ctx, radial(cx, cy + ry * 0.2, max(rx, ry), [(0, mix(inside, AMBER, 0.08)), (1, inside)]), preserve=True)
    outline(ctx, 1.4)
    ctx.new_path()
    for i in range(10):
        bx = cx + r.uniform(-rx * 1.2, rx * 1.2)
        by = cy + ry * r.uniform(1.0, 1.25)
        s = r.uniform(2, 5)
        polygon(ctx, [(bx - s, by), (bx - s * 0.4, by - s * 0.9), (bx + s * 0.7, by - s * 0.6), (bx + s, by)])
        body(ctx, rim, bx - s, by - s, 2 * s, s, 0.7)


# Furniture and containers ------------------------------------------------------------------

def door(ctx, x, y, w, h, state="closed", colour=(0.45, 0.30, 0.20), frame=CONCRETE_DARK, handle="right",
         window=False, beyond=None, panels=2, sign=None):
    """A door in its frame. States: "closed", "open" (swung in, the dark way beyond showing; beyond
    is a function(ctx, x, y, w, h) painting what is seen through it)."""
    fw = max(2.5, w * 0.07)
    ctx.rectangle(x, y, w, h)
    body(ctx, frame, x, y, w, h, 1.2)
    ix, iy, iw, ih = x + fw, y + fw, w - 2 * fw, h - fw
    if state == "open":
        ctx.rectangle(ix, iy, iw, ih)
        if beyond:
            with saved(ctx):
                ctx.clip()
                beyond(ctx, ix, iy, iw, ih)
        else:
            fill(ctx, linear(ix, iy, ix, iy + ih, [(0, (0.03, 0.03, 0.06)), (1, (0.12, 0.10, 0.10))]))
        # The leaf seen edge-on, swung into the room beyond.
        lx = ix if handle == "right" else ix + iw
        d = iw * 0.28 * (1 if handle == "right" else -1)
        polygon(ctx, [(lx, iy), (lx + d, iy + ih * 0.05), (lx + d, iy + ih * 0.97), (lx, iy + ih)])
        body(ctx, darker(colour, 0.15), min(lx, lx + d), iy, abs(d), ih, 1, vertical=False)
        return
    ctx.rectangle(ix, iy, iw, ih)
    body(ctx, colour, ix, iy, iw, ih, 1.2, vertical=False, amount=0.15)
    # Panels.
    m = iw * 0.14
    if window:
        rounded(ctx, ix + m, iy + m, iw - 2 * m, ih * 0.28, 1.5)
        fill(ctx, linear(ix, iy, ix + iw, iy + ih * 0.3, [(0, mix(GLASS, NIGHT, 0.5)), (1, mix(GLASS, NIGHT, 0.8))]),
             preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        top = iy + m * 2 + ih * 0.28
    else:
        top = iy + m
    ph = (iy + ih - m - top - m * (panels - 1)) / max(1, panels)
    for i in range(panels):
        py = top + i * (ph + m)
        rounded(ctx, ix + m, py, iw - 2 * m, ph, 1)
        fill(ctx, linear(ix, py, ix, py + ph, [(0, darker(colour, 0.2)), (1, lighter(colour, 0.08))]), preserve=True)
        outline(ctx, 0.8, alpha=0.5)
        ctx.new_path()
    if sign:
        rounded(ctx, ix + iw * 0.2, iy + ih * 0.1, iw * 0.6, ih * 0.1, 1)
        body(ctx, PARCHMENT, ix, iy, iw, ih, 0.8)
        text(ctx, sign, ix + iw / 2, iy + ih * 0.18, ih * 0.06, INK, SANS, True, max_width=iw * 0.55)
    hx = ix + iw * (0.85 if handle == "right" else 0.15)
    hy = iy + ih * 0.55
    circle(ctx, hx, hy, max(1.8, iw * 0.06))
    body(ctx, BRASS, hx - 2, hy - 2, 4, 4, 0.8)
    rounded(ctx, hx - 0.8, hy + iw * 0.07, 1.6, iw * 0.06, 0.5)
    fill(ctx, NIGHT)


def window(ctx, x, y, w, h, state="dark", frame=WOOD_DARK, panes=(2, 2), outside=None):
    """A window. States: "dark" (night outside), "lit" (warm light inside the glass). outside is a
    function(ctx, x, y, w, h) painting the view."""
    ctx.rectangle(x, y, w, h)
    body(ctx, frame, x, y, w, h, 1.2)
    m = max(2, w * 0.06)
    gx, gy, gw, gh = x + m, y + m, w - 2 * m, h - 2 * m
    with saved(ctx):
        ctx.rectangle(gx, gy, gw, gh)
        ctx.clip()
        if outside:
            outside(ctx, gx, gy, gw, gh)
        elif state == "lit":
            ctx.set_source(linear(gx, gy, gx, gy + gh, [(0, lighter(AMBER, 0.3)), (1, AMBER)]))
            ctx.paint()
        else:
            ctx.set_source(linear(gx, gy, gx, gy + gh, [(0, (0.06, 0.08, 0.18)), (1, (0.16, 0.16, 0.28))]))
            ctx.paint()
        # A glint across the glass.
        polygon(ctx, [(gx + gw * 0.1, gy + gh), (gx + gw * 0.35, gy), (gx + gw * 0.45, gy), (gx + gw * 0.2, gy + gh)])
        fill(ctx, (1, 1, 1, 0.08))
    ctx.set_source_rgba(*frame, 1)
    ctx.set_line_width(max(1.2, m * 0.6))
    for i in range(1, panes[0]):
        ctx.move_to(gx + gw * i / panes[0], gy)
        ctx.line_to(gx + gw * i / panes[0], gy + gh)
    for j in range(1, panes[1]):
        ctx.move_to(gx, gy + gh * j / panes[1])
        ctx.line_to(gx + gw, gy + gh * j / panes[1])
    ctx.stroke()


def cabinet(ctx, x, y, w, h, state="closed", colour=STEEL_DARK, doors=1, inside=None):
    """A wall cabinet or locker. States: "closed", "open" (doors swung out, shelves or inside(ctx,
    x, y, w, h) showing)."""
    ctx.rectangle(x, y, w, h)
    body(ctx, colour, x, y, w, h, 1.4)
    m = max(2, w * 0.05)
    ix, iy, iw, ih = x + m, y + m, w - 2 * m, h - 2 * m
    if state == "open":
        ctx.rectangle(ix, iy, iw, ih)
        fill(ctx, linear(ix, iy, ix, iy + ih, [(0, darker(colour, 0.75)), (1, darker(colour, 0.5))]))
        with saved(ctx):
            ctx.rectangle(ix, iy, iw, ih)
            ctx.clip()
            if inside:
                inside(ctx, ix, iy, iw, ih)
            else:
                for k in (1, 2):
                    sy = iy + ih * k / 3
                    ctx.rectangle(ix, sy, iw, 2)
                    body(ctx, colour, ix, sy, iw, 2, 0.6)
        # The door leaves, open towards the viewer.
        dw = iw / doors * 0.35
        polygon(ctx, [(x, y), (x - dw, y + h * 0.06), (x - dw, y + h * 0.94), (x, y + h)])
        body(ctx, lighter(colour, 0.05), x - dw, y, dw, h, 1.2, vertical=False)
        if doors > 1:
            polygon(ctx, [(x + w, y), (x + w + dw, y + h * 0.06), (x + w + dw, y + h * 0.94), (x + w, y + h)])
            body(ctx, darker(colour, 0.1), x + w, y, dw, h, 1.2, vertical=False)
        return
    for i in range(doors):
        dx = ix + iw * i / doors
        ctx.rectangle(dx, iy, iw / doors, ih)
        body(ctx, colour, dx, iy, iw / doors, ih, 1, vertical=False, amount=0.12)
        # Vents.
        for v in range(4):
            vy = iy + ih * 0.12 + v * ih * 0.05
            rounded(ctx, dx + iw / doors * 0.25, vy, iw / doors * 0.5, ih * 0.02, 0.5)
            fill(ctx, darker(colour, 0.55))
        hx = dx + iw / doors * (0.82 if i == doors - 1 else 0.18)
        rounded(ctx, hx - 1.2, iy + ih * 0.45, 2.4, ih * 0.12, 1)
        body(ctx, STEEL, hx - 1, iy, 2, ih, 0.7)


def drawer(ctx, x, y, w, h, state="closed", colour=WOOD, inside=None):
    """A drawer front. States: "closed", "open" (pulled out, its inside seen from above)."""
    if state == "open":
        depth = h * 0.9
        polygon(ctx, [(x, y), (x + w, y), (x + w + w * 0.05, y + depth), (x - w * 0.05, y + depth)])
        fill(ctx, darker(colour, 0.55), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        if inside:
            inside(ctx, x, y, w, depth)
        y += depth
    ctx.rectangle(x, y, w, h)
    body(ctx, colour, x, y, w, h, 1.2)
    rounded(ctx, x + w * 0.4, y + h * 0.4, w * 0.2, h * 0.2, h * 0.08)
    body(ctx, BRASS, x, y, w, h, 0.8)


def box(ctx, x, y, w, h, state="closed", colour=WOOD, lid=0.3, inside=None, metal_edges=True, seed=8):
    """A box seen from the front and a little above. States: "closed", "open" (lid up behind it and
    the inside showing; inside(ctx, x, y, w, h) draws what lies in it)."""
    top = h * lid
    if state == "open":
        # Lid hinged at the back, standing up.
        polygon(ctx, [(x + w * 0.06, y + top * 0.1), (x + w * 0.94, y + top * 0.1), (x + w, y - h * 0.55), (x, y - h * 0.55)])
        body(ctx, darker(colour, 0.1), x, y - h * 0.55, w, h * 0.6, 1.2)
        polygon(ctx, [(x, y + top), (x + w * 0.08, y), (x + w * 0.92, y), (x + w, y + top)])
        fill(ctx, darker(colour, 0.7), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        if inside:
            with saved(ctx):
                polygon(ctx, [(x, y + top), (x + w * 0.08, y), (x + w * 0.92, y), (x + w, y + top)])
                ctx.clip()
                inside(ctx, x, y, w, top)
    else:
        polygon(ctx, [(x, y + top), (x + w * 0.08, y), (x + w * 0.92, y), (x + w, y + top)])
        body(ctx, lighter(colour, 0.12), x, y, w, top, 1.2)
    ctx.rectangle(x, y + top, w, h - top)
    body(ctx, colour, x, y + top, w, h - top, 1.2)
    if metal_edges:
        for ex in (x, x + w - w * 0.08):
            ctx.rectangle(ex, y + top, w * 0.08, h - top)
            body(ctx, STEEL_DARK, ex, y + top, w * 0.08, h - top, 0.6)


def crate(ctx, x, y, w, h, colour=WOOD, seed=9):
    """A slatted wooden crate."""
    ctx.rectangle(x, y, w, h)
    body(ctx, colour, x, y, w, h, 1.2)
    with saved(ctx):
        ctx.rectangle(x, y, w, h)
        ctx.clip()
        planks(ctx, x, y, w, h, colour, h / 4, seed=seed)
    ctx.set_line_width(max(2, w * 0.06))
    ctx.set_source_rgba(*darker(colour, 0.3), 1)
    ctx.move_to(x + 2, y + 2)
    ctx.line_to(x + w - 2, y + h - 2)
    ctx.stroke()
    ctx.rectangle(x, y, w, h)
    outline(ctx, 1.4)
    ctx.new_path()


def padlock(ctx, cx, cy, size, state="locked", colour=BRASS):
    """A padlock, centre of its body at (cx, cy). States: "locked", "open" (shackle up and out)."""
    bw, bh = size, size * 0.8
    sx = size * 0.3
    lift = size * 0.25 if state == "open" else 0
    ctx.set_line_width(size * 0.14)
    ctx.set_source_rgba(*STEEL, 1)
    ctx.new_path()
    ctx.arc(cx, cy - bh / 2 - lift, sx, math.pi, 0)
    ctx.line_to(cx + sx, cy - bh / 2 + (size * 0.05 if state != "open" else -lift))
    ctx.move_to(cx - sx, cy - bh / 2 - lift)
    ctx.line_to(cx - sx, cy - bh / 2 + size * 0.05)
    ctx.stroke()
    rounded(ctx, cx - bw / 2, cy - bh / 2, bw, bh, size * 0.12)
    body(ctx, colour, cx - bw / 2, cy - bh / 2, bw, bh, 1)
    circle(ctx, cx, cy - bh * 0.05, size * 0.09)
    fill(ctx, NIGHT)
    polygon(ctx, [(cx - size * 0.04, cy), (cx + size * 0.04, cy), (cx + size * 0.06, cy + bh * 0.25), (cx - size * 0.06, cy + bh * 0.25)])
    fill(ctx, NIGHT)


def chain(ctx, points, link=5, colour=STEEL, width=1.6):
    """A chain along a polyline, link by link."""
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        d = math.hypot(bx - ax, by - ay)
        n = max(1, int(d / (link * 0.8)))
        ang = math.atan2(by - ay, bx - ax)
        for i in range(n):
            t = (i + 0.5) / n
            px, py = ax + (bx - ax) * t, ay + (by - ay) * t
            with saved(ctx):
                ctx.translate(px, py)
                ctx.rotate(ang)
                if i % 2:
                    ctx.scale(1, 0.35)
                ellipse(ctx, 0, 0, link * 0.55, link * 0.32)
                ctx.set_line_width(width)
                ctx.set_source_rgba(*darker(colour, 0.4), 1)
                ctx.stroke_preserve()
                ctx.set_line_width(width * 0.5)
                ctx.set_source_rgba(*lighter(colour, 0.2), 1)
                ctx.stroke()


def key(ctx, x, y, length, angle=0, colour=BRASS, teeth=(1, 0, 1, 1)):
    """A key, its bow's centre at (x, y), pointing at angle degrees (0 to the right)."""
    with saved(ctx):
        ctx.translate(x, y)
        ctx.rotate(math.radians(angle))
        r = length * 0.22
        circle(ctx, 0, 0, r)
        circle(ctx, 0, 0, r * 0.45)
        ctx.set_fill_rule(1)  # even-odd: the bow has a hole
        body(ctx, colour, -r, -r, 2 * r, 2 * r, 1)
        ctx.set_fill_rule(0)
        sh = length * 0.09
        ctx.rectangle(r * 0.9, -sh / 2, length - r, sh)
        body(ctx, colour, 0, -sh, length, 2 * sh, 0.8)
        tx = length * 0.62
        for i, t in enumerate(teeth):
            th = sh * (1.4 if t else 0.8)
            ctx.rectangle(tx + i * length * 0.08, sh / 2, length * 0.06, th)
            body(ctx, colour, 0, 0, length, th, 0.6)


def keypad(ctx, x, y, w, h, keys=("1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"), columns=3,
           colour=STEEL_DARK, lit=None, screen_text=None):
    """A keypad of labelled keys; lit is a set of labels drawn lit (pressed)."""
    lit = lit or set()
    metal(ctx, x, y, w, h, colour, r=min(w, h) * 0.06, rivets=True)
    top = y + h * 0.08
    if screen_text is not None:
        sh = h * 0.16
        rounded(ctx, x + w * 0.1, top, w * 0.8, sh, 1.5)
        fill(ctx, SCREEN, preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        text(ctx, screen_text, x + w / 2, top + sh * 0.72, sh * 0.6, PHOSPHOR, MONO, True, max_width=w * 0.7)
        top += sh + h * 0.05
    rows = (len(keys) + columns - 1) // columns
    gw = (w * 0.84) / columns
    gh = (y + h * 0.94 - top) / rows
    for i, k in enumerate(keys):
        cx = x + w * 0.08 + gw * (i % columns + 0.5)
        cy = top + gh * (i // columns + 0.5)
        button(ctx, cx, cy, min(gw, gh) * 0.4, colour=(0.80, 0.80, 0.78), lit=k in lit, square=True, label=k)


def button(ctx, cx, cy, r, colour=RED, lit=False, pressed=False, square=False, label=None, bezel=True,
           label_colour=INK):
    """A push button in its bezel. lit glows in its colour; pressed sits lower in the bezel."""
    if bezel:
        if square:
            rounded(ctx, cx - r * 1.2, cy - r * 1.2, r * 2.4, r * 2.4, r * 0.3)
        else:
            circle(ctx, cx, cy, r * 1.25)
        body(ctx, STEEL_DARK, cx - r, cy - r, 2 * r, 2 * r, 1)
    if lit:
        glow(ctx, cx, cy, r * 2.6, colour, 0.55)
    c = lighter(colour, 0.35) if lit else (colour if pressed else darker(colour, 0.1))
    dy = r * 0.08 if pressed else 0
    if square:
        rounded(ctx, cx - r, cy - r + dy, 2 * r, 2 * r, r * 0.25)
    else:
        circle(ctx, cx, cy + dy, r)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.35 + dy, r * 1.4, [(0, lighter(c, 0.45)), (0.6, c), (1, darker(c, 0.35))]),
         preserve=True)
    outline(ctx, max(0.6, r * 0.1))
    ctx.new_path()
    if label:
        text(ctx, label, cx, cy + r * 0.38 + dy, r * 1.05, label_colour, SANS, True, max_width=r * 1.7)


def lamp(ctx, cx, cy, r, state="lit", colour=AMBER, kind="bulb", socket=True):
    """A lamp with its socket. Kinds: "bulb" (hanging bare bulb, socket above), "indicator" (a
    small round lamp in a bezel), "cage" (a bulkhead lamp in a wire cage). States: "lit", "dark",
    "broken" (glass cracked, dark)."""
    lit = state == "lit"
    if kind == "indicator":
        circle(ctx, cx, cy, r * 1.3)
        body(ctx, STEEL_DARK, cx - r, cy - r, 2 * r, 2 * r, 1)
        if lit:
            glow(ctx, cx, cy, r * 3, colour, 0.6)
        c = lighter(colour, 0.4) if lit else mix(darker(colour, 0.6), NIGHT, 0.3)
        circle(ctx, cx, cy, r)
        fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, lighter(c, 0.5)), (1, c)]), preserve=True)
        outline(ctx, max(0.5, r * 0.12))
        ctx.new_path()
        return
    if socket:
        ctx.rectangle(cx - r * 0.45, cy - r * 1.6, r * 0.9, r * 0.7)
        body(ctx, (0.16, 0.16, 0.18), cx - r, cy - r * 1.6, 2 * r, r, 1)
    if lit:
        glow(ctx, cx, cy, r * 5, colour, 0.45)
    c = lighter(colour, 0.55) if lit else (0.42, 0.40, 0.36)
    ellipse(ctx, cx, cy, r * 0.85, r)
    fill(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.2, [(0, lighter(c, 0.6)), (1, c)], ), preserve=True)
    outline(ctx, max(0.6, r * 0.1), alpha=0.6)
    ctx.new_path()
    if lit:
        circle(ctx, cx, cy, r * 0.35)
        fill(ctx, (1, 1, 0.9, 0.9))
    if state == "broken":
        crack(ctx, cx, cy, r * 0.8, seed=11, width=0.5, branches=3)
    if kind == "cage":
        ctx.set_source_rgba(*STEEL_DARK, 1)
        ctx.set_line_width(max(0.6, r * 0.12))
        for k in (-0.5, 0, 0.5):
            ctx.move_to(cx + k * r * 1.7, cy - r * 1.05)
            ctx.curve_to(cx + k * r * 2.2, cy, cx + k * r * 2.2, cy, cx + k * r * 1.7, cy + r * 1.05)
        ellipse(ctx, cx, cy, r * 1.05, r * 1.1)
        ctx.stroke()


def socket_outlet(ctx, cx, cy, size, colour=(0.88, 0.86, 0.80)):
    """A wall power socket."""
    rounded(ctx, cx - size / 2, cy - size / 2, size, size, size * 0.15)
    body(ctx, colour, cx - size / 2, cy - size / 2, size, size, 0.8)
    for dx in (-0.18, 0.18):
        rounded(ctx, cx + dx * size - size * 0.04, cy - size * 0.12, size * 0.08, size * 0.22, size * 0.03)
        fill(ctx, NIGHT)


def switch(ctx, cx, cy, size, state="up", colour=(0.88, 0.86, 0.80)):
    """A light switch. States: "up" (on) and "down" (off)."""
    rounded(ctx, cx - size * 0.35, cy - size / 2, size * 0.7, size, size * 0.1)
    body(ctx, colour, cx - size / 2, cy - size / 2, size, size, 0.8)
    up = state == "up"
    rounded(ctx, cx - size * 0.13, cy - size * (0.3 if up else 0.02), size * 0.26, size * 0.32, size * 0.06)
    body(ctx, darker(colour, 0.15), cx, cy - size * 0.3, size * 0.3, size * 0.3, 0.6)


def dial(ctx, cx, cy, r, angle=0, marks=12, colour=STEEL, face=PARCHMENT, labels=None, pointer=RED):
    """A round dial with a pointer at angle degrees (0 up, clockwise); labels go round the face."""
    circle(ctx, cx, cy, r)
    body(ctx, colour, cx - r, cy - r, 2 * r, 2 * r, 1.2)
    circle(ctx, cx, cy, r * 0.85)
    fill(ctx, radial(cx - r * 0.2, cy - r * 0.3, r, [(0, lighter(face, 0.3)), (1, darker(face, 0.12))]), preserve=True)
    outline(ctx, 0.6)
    ctx.new_path()
    ctx.set_source_rgba(*INK, 1)
    for i in range(marks):
        a = math.radians(i * 360 / marks)
        ctx.set_line_width(max(0.5, r * 0.04))
        ctx.move_to(cx + math.sin(a) * r * 0.72, cy - math.cos(a) * r * 0.72)
        ctx.line_to(cx + math.sin(a) * r * 0.82, cy - math.cos(a) * r * 0.82)
        ctx.stroke()
        if labels:
            text(ctx, labels[i % len(labels)], cx + math.sin(a) * r * 0.56, cy - math.cos(a) * r * 0.56 + r * 0.07,
                 r * 0.18, INK, SANS, True)
    a = math.radians(angle)
    ctx.set_source_rgba(*pointer, 1)
    ctx.set_line_width(max(0.8, r * 0.08))
    ctx.move_to(cx - math.sin(a) * r * 0.12, cy + math.cos(a) * r * 0.12)
    ctx.line_to(cx + math.sin(a) * r * 0.7, cy - math.cos(a) * r * 0.7)
    ctx.stroke()
    circle(ctx, cx, cy, r * 0.08)
    fill(ctx, NIGHT)


def valve(ctx, cx, cy, r, colour=RED, spokes=4, mark=True, label=None, label_colour=PARCHMENT):
    """A hand wheel seen face on, drawn upright (the game turns the image): rim, spokes, hub, and a
    white mark on the rim at the top so its turn can be read. label is written on the hub."""
    rim = r * 0.16
    circle(ctx, cx, cy, r - rim / 2)
    ctx.set_line_width(rim + 1.2)
    ctx.set_source_rgba(*NIGHT, 0.85)
    ctx.stroke_preserve()
    ctx.set_line_width(rim)
    ctx.set_source(linear(cx - r, cy - r, cx + r, cy + r, [(0, lighter(colour, 0.35)), (1, darker(colour, 0.35))]))
    ctx.stroke()
    for i in range(spokes):
        a = math.radians(i * 360 / spokes + 45)
        ctx.set_line_width(rim * 0.9)
        ctx.set_source_rgba(*darker(colour, 0.2), 1)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * (r - rim), cy + math.sin(a) * (r - rim))
        ctx.stroke()
    circle(ctx, cx, cy, r * 0.3)
    body(ctx, STEEL, cx - r * 0.3, cy - r * 0.3, r * 0.6, r * 0.6, 1)
    if mark:
        circle(ctx, cx, cy - r + rim / 2, rim * 0.7)
        fill(ctx, WHITE, preserve=True)
        outline(ctx, 0.6)
        ctx.new_path()
    if label:
        text(ctx, label, cx, cy + r * 0.11, r * 0.32, label_colour, SANS, True)


def pipe(ctx, points, width=10, colour=STEEL, joints=True):
    """A pipe along a polyline of points with flanged joints at the bends."""
    def stroke_path(w, source):
        ctx.new_path()
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        ctx.set_line_width(w)
        ctx.set_line_cap(1)
        ctx.set_line_join(0)
        if isinstance(source, tuple):
            ctx.set_source_rgba(*source[:3], source[3] if len(source) > 3 else 1)
        else:
            ctx.set_source(source)
        ctx.stroke()
    stroke_path(width + 2, (*NIGHT, 0.85))
    stroke_path(width, darker(colour, 0.2))
    stroke_path(width * 0.55, colour)
    stroke_path(width * 0.18, (*lighter(colour, 0.5), 0.8))
    ctx.set_line_join(1)
    ctx.set_line_cap(1)
    if joints:
        for px, py in points[1:-1]:
            circle(ctx, px, py, width * 0.75)
            body(ctx, darker(colour, 0.1), px - width, py - width, 2 * width, 2 * width, 1)


def steam(ctx, cx, cy, w, h, seed=10, alpha=0.7, rising=True):
    """A plume of steam, bottom at (cx, cy + h/2) widening upwards (or the other way)."""
    r = rng(seed)
    for i in range(26):
        t = i / 25
        py = cy + h / 2 - t * h if rising else cy - h / 2 + t * h
        spread = w * (0.12 + 0.45 * t)
        px = cx + r.uniform(-spread, spread) * 0.8
        rr = w * (0.1 + 0.22 * t) * r.uniform(0.7, 1.2)
        ctx.set_source(radial(px, py, rr, [(0, WHITE, alpha * (1 - t * 0.7)), (1, WHITE, 0)]))
        circle(ctx, px, py, rr)
        ctx.fill()


def screen(ctx, x, y, w, h, state="off", content=None, r=2, seed=12):
    """A display surface. States: "off" (dark glass with a sheen), "on" (lit; content(ctx, x, y,
    w, h) paints it), "static" (snow), "static2" (the other frame of snow), "broken" (cracked)."""
    rounded(ctx, x, y, w, h, r)
    with saved(ctx):
        ctx.clip()
        if state in ("static", "static2"):
            ctx.rectangle(x, y, w, h)
            fill(ctx, (0.35, 0.36, 0.38))
            noise(ctx, x, y, w, h, seed + (1 if state == "static2" else 0), w * h / 3, WHITE, 0.6, (0.3, 0.9))
            noise(ctx, x, y, w, h, seed + 5 + (1 if state == "static2" else 0), w * h / 4, BLACK, 0.6, (0.3, 0.9))
        elif state == "on":
            ctx.rectangle(x, y, w, h)
            fill(ctx, SCREEN)
            if content:
                content(ctx, x, y, w, h)
            # Scan lines.
            for yy in range(int(y), int(y + h), 2):
                ctx.rectangle(x, yy, w, 0.5)
                fill(ctx, (0, 0, 0, 0.12))
        else:
            ctx.rectangle(x, y, w, h)
            fill(ctx, radial(x + w * 0.4, y + h * 0.4, max(w, h), [(0, (0.12, 0.14, 0.16)), (1, (0.03, 0.03, 0.05))]))
        polygon(ctx, [(x, y), (x + w * 0.55, y), (x, y + h * 0.7)])
        fill(ctx, (1, 1, 1, 0.06))
        if state == "broken":
            crack(ctx, x + w * 0.6, y + h * 0.4, min(w, h) * 0.6, seed, 0.8, (0.8, 0.8, 0.8), 6)
    rounded(ctx, x, y, w, h, r)
    outline(ctx, 1)
    ctx.new_path()


def tv(ctx, x, y, w, h, state="off", content=None, colour=(0.22, 0.18, 0.15), legs=True):
    """An old cathode-ray television: cabinet, curved screen, knobs. States as screen()."""
    lh = h * 0.12 if legs else 0
    bh = h - lh
    rounded(ctx, x, y, w, bh, min(w, h) * 0.08)
    body(ctx, colour, x, y, w, bh, 1.4)
    sx, sy, sw, sh = x + w * 0.07, y + bh * 0.1, w * 0.68, bh * 0.8
    rounded(ctx, sx - 1.5, sy - 1.5, sw + 3, sh + 3, min(sw, sh) * 0.14)
    fill(ctx, (0.08, 0.08, 0.08))
    screen(ctx, sx, sy, sw, sh, state, content, r=min(sw, sh) * 0.12)
    for k in range(2):
        dial(ctx, x + w * 0.86, y + bh * (0.28 + k * 0.26), w * 0.055, angle=40 + k * 80, marks=0, colour=STEEL_DARK,
             face=(0.2, 0.2, 0.2), pointer=PARCHMENT)
    for k in range(4):
        ctx.rectangle(x + w * 0.8, y + bh * (0.72 + k * 0.05), w * 0.12, bh * 0.02)
        fill(ctx, darker(colour, 0.5))
    if legs:
        for lx in (x + w * 0.15, x + w * 0.8):
            polygon(ctx, [(lx, y + bh), (lx + w * 0.05, y + bh), (lx + w * 0.03, y + h), (lx + w * 0.01, y + h)])
            body(ctx, NIGHT, lx, y + bh, w * 0.05, lh, 0.6)


def paper(ctx, x, y, w, h, words=None, size=None, colour=PAPER, ink=INK, angle=0, torn=None, lined=False,
          font="DejaVu Sans", bold=False, align="center", shadow_alpha=0.35, fold=False, seed=13):
    """A sheet of paper with its writing laid out to fit. torn: "left", "right", "top" or
    "bottom" gives that edge a ragged tear. fold draws a crease across the middle."""
    with saved(ctx):
        ctx.translate(x + w / 2, y + h / 2)
        ctx.rotate(math.radians(angle))
        ctx.translate(-w / 2, -h / 2)
        r = rng(seed)
        pts = [(0, 0), (w, 0), (w, h), (0, h)]
        if torn:
            n = 9
            edge = {"left": [(r.uniform(0, w * 0.05), h * (1 - i / n)) for i in range(n + 1)],
                    "right": [(w - r.uniform(0, w * 0.05), h * i / n) for i in range(n + 1)],
                    "top": [(w * i / n, r.uniform(0, h * 0.06)) for i in range(n + 1)],
                    "bottom": [(w * (1 - i / n), h - r.uniform(0, h * 0.06)) for i in range(n + 1)]}[torn]
            base = {"left": [(w, 0), (w, h)], "right": [(0, h), (0, 0)], "top": [(w, h), (0, h)],
                    "bottom": [(0, 0), (w, 0)]}[torn]
            if torn == "left":
                pts = [(edge[-1][0], 0)] + base + edge[:-1]
            elif torn == "right":
                pts = base[1:] + edge + base[:1]
            elif torn == "top":
                pts = edge + base
            else:
                pts = base + edge
        if shadow_alpha:
            with saved(ctx):
                ctx.translate(1.5, 2)
                polygon(ctx, pts)
                fill(ctx, (0, 0, 0, shadow_alpha))
        polygon(ctx, pts)
        fill(ctx, linear(0, 0, w, h, [(0, lighter(colour, 0.3)), (1, darker(colour, 0.08))]), preserve=True)
        outline(ctx, 0.6, alpha=0.5)
        ctx.new_path()
        if lined:
            ctx.set_source_rgba(*BLUE, 0.25)
            ctx.set_line_width(0.4)
            step = (size or h / 10) * 1.3
            yy = step * 1.2
            while yy < h - 2:
                ctx.move_to(w * 0.05, yy)
                ctx.line_to(w * 0.95, yy)
                yy += step
            ctx.stroke()
        if fold:
            ctx.set_source(linear(0, h / 2 - 2, 0, h / 2 + 2, [(0, BLACK, 0), (0.5, BLACK, 0.15), (1, WHITE, 0.1)]))
            ctx.rectangle(0, h / 2 - 2, w, 4)
            ctx.fill()
        if words:
            m = min(w, h) * 0.1
            text_block(ctx, words, m, m, w - 2 * m, h - 2 * m, size or h * 0.2, ink, font, bold, align)


def poster(ctx, x, y, w, h, title, lines=(), colour=(0.85, 0.80, 0.65), accent=RED, ink=INK, angle=0, tape=True,
           picture=None, seed=14):
    """A poster with a headline and lines below, each shrunk to fit; picture(ctx, x, y, w, h) fills
    a box under the headline. Taped at the top corners."""
    with saved(ctx):
        ctx.translate(x + w / 2, y + h / 2)
        ctx.rotate(math.radians(angle))
        ctx.translate(-w / 2, -h / 2)
        with saved(ctx):
            ctx.translate(1.5, 2)
            ctx.rectangle(0, 0, w, h)
            fill(ctx, (0, 0, 0, 0.35))
        ctx.rectangle(0, 0, w, h)
        fill(ctx, linear(0, 0, w, h, [(0, lighter(colour, 0.2)), (1, darker(colour, 0.1))]), preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
        m = w * 0.07
        ctx.rectangle(m * 0.5, m * 0.5, w - m, h * 0.2)
        fill(ctx, accent)
        text_block(ctx, title, m, m * 0.5, w - 2 * m, h * 0.2, h * 0.12, PARCHMENT, SANS, True)
        top = m + h * 0.2
        if picture:
            ph = h * 0.35
            picture(ctx, m, top, w - 2 * m, ph)
            top += ph + m * 0.5
        if lines:
            lh = (h - top - m) / len(lines)
            for i, ln in enumerate(lines):
                text_block(ctx, ln, m, top + i * lh, w - 2 * m, lh, lh * 0.7, ink, SANS, i == 0)
        if tape:
            for tx in (w * 0.08, w * 0.92):
                with saved(ctx):
                    ctx.translate(tx, 0)
                    ctx.rotate(math.radians(-30 if tx < w / 2 else 30))
                    ctx.rectangle(-w * 0.08, -h * 0.02, w * 0.16, h * 0.045)
                    fill(ctx, (0.95, 0.93, 0.80, 0.7))


def card(ctx, x, y, w, h, title="", lines=(), colour=BLUE, photo=True, stripe=True, chip=False):
    """A plastic card: coloured band with its title, a photo box, lines of details, a magnetic
    stripe or a chip."""
    rounded(ctx, x, y, w, h, min(w, h) * 0.1)
    fill(ctx, linear(x, y, x + w, y + h, [(0, lighter(PARCHMENT, 0.3)), (1, darker(PARCHMENT, 0.1))]), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    with saved(ctx):
        rounded(ctx, x, y, w, h, min(w, h) * 0.1)
        ctx.clip()
        ctx.rectangle(x, y, w, h * 0.26)
        fill(ctx, shaded(ctx, x, y, w, h * 0.26, colour))
        if stripe:
            ctx.rectangle(x, y + h * 0.82, w, h * 0.1)
            fill(ctx, (0.1, 0.1, 0.12))
    if title:
        text_block(ctx, title, x + w * 0.05, y, w * 0.9, h * 0.26, h * 0.18, WHITE, SANS, True)
    left = x + w * 0.06
    if photo:
        pw, ph = w * 0.26, h * 0.46
        rounded(ctx, left, y + h * 0.32, pw, ph, 1)
        fill(ctx, (0.70, 0.72, 0.78), preserve=True)
        outline(ctx, 0.6)
        ctx.new_path()
        circle(ctx, left + pw / 2, y + h * 0.32 + ph * 0.38, pw * 0.22)
        fill(ctx, (0.42, 0.40, 0.45))
        ellipse(ctx, left + pw / 2, y + h * 0.32 + ph * 0.95, pw * 0.38, ph * 0.32)
        fill(ctx, (0.42, 0.40, 0.45))
        left += pw + w * 0.05
    if chip:
        rounded(ctx, left, y + h * 0.36, w * 0.14, h * 0.2, 1)
        body(ctx, BRASS, left, y + h * 0.36, w * 0.14, h * 0.2, 0.6)
        left += w * 0.2
    if lines:
        lh = h * 0.46 / len(lines)
        for i, ln in enumerate(lines):
            text(ctx, ln, left, y + h * 0.32 + lh * (i + 0.8), lh * 0.75, INK, SANS, i == 0, align="left",
                 max_width=x + w * 0.94 - left)


def digital_clock(ctx, x, y, w, h, colour=(0.12, 0.12, 0.14), segment=RED, words=None):
    """A digital clock body with an empty display (the game writes the time over it, or words)."""
    rounded(ctx, x, y, w, h, h * 0.12)
    body(ctx, colour, x, y, w, h, 1.4)
    m = h * 0.14
    rounded(ctx, x + m, y + m, w - 2 * m, h - 2 * m, h * 0.06)
    fill(ctx, radial(x + w / 2, y + h / 2, w * 0.6, [(0, mix(segment, BLACK, 0.82)), (1, (0.02, 0.01, 0.01))]),
         preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    if words:
        text(ctx, words, x + w / 2, y + h * 0.68, h * 0.45, segment, MONO, True, max_width=w - 3 * m)


def wall_clock(ctx, cx, cy, r, hours=3, minutes=0, colour=WOOD_DARK):
    """A round analogue wall clock showing hours:minutes."""
    dial(ctx, cx, cy, r, angle=0, marks=12, colour=colour, face=PARCHMENT, pointer=INK)
    for ang, length, width in [((hours % 12 + minutes / 60) * 30, 0.45, 0.09), (minutes * 6, 0.68, 0.05)]:
        a = math.radians(ang)
        ctx.set_source_rgba(*INK, 1)
        ctx.set_line_width(r * width)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.sin(a) * r * length, cy - math.cos(a) * r * length)
        ctx.stroke()


def plant(ctx, cx, base, size, pot=(0.62, 0.32, 0.20), leaf=(0.20, 0.45, 0.22), seed=15, wilted=False):
    """A potted plant standing on base, size tall."""
    r = rng(seed)
    pw = size * 0.45
    for i in range(9):
        a = math.radians(-90 + r.uniform(-70, 70))
        length = size * r.uniform(0.45, 0.75)
        tx, ty = cx + math.cos(a) * length, base - size * 0.35 + math.sin(a) * length * (0.4 if wilted else 1)
        if wilted:
            ty += size * 0.25
        ctx.move_to(cx, base - size * 0.35)
        ctx.curve_to(cx, base - size * 0.5, tx - (tx - cx) * 0.3, ty, tx, ty)
        ctx.curve_to(tx + size * 0.06, ty + size * 0.1, cx + size * 0.05, base - size * 0.45, cx, base - size * 0.35)
        c = mix(leaf, darker(leaf, 0.4), r.uniform(0, 0.6))
        if wilted:
            c = mix(c, (0.5, 0.42, 0.2), 0.6)
        body(ctx, c, cx - size / 2, base - size, size, size, 0.6)
    polygon(ctx, [(cx - pw / 2, base - size * 0.38), (cx + pw / 2, base - size * 0.38), (cx + pw * 0.38, base), (cx - pw * 0.38, base)])
    body(ctx, pot, cx - pw / 2, base - size * 0.38, pw, size * 0.38, 1, vertical=False)


def car(ctx, x, y, w, h, colour=(0.55, 0.12, 0.12), state="lit", facing="right"):
    """A small hatchback side on, wheels on y + h. States: "lit" (headlamps on), "dark"."""
    with saved(ctx):
        if facing == "left":
            ctx.translate(2 * x + w, 0)
            ctx.scale(-1, 1)
        wr = h * 0.22
        polygon(ctx, [(x, y + h * 0.5), (x + w * 0.05, y + h * 0.35), (x + w * 0.25, y + h * 0.3), (x + w * 0.38, y + h * 0.02),
                      (x + w * 0.75, y + h * 0.02), (x + w * 0.9, y + h * 0.3), (x + w, y + h * 0.38), (x + w, y + h - wr * 0.6),
                      (x, y + h - wr * 0.6)])
        body(ctx, colour, x, y, w, h, 1.4)
        polygon(ctx, [(x + w * 0.41, y + h * 0.08), (x + w * 0.56, y + h * 0.08), (x + w * 0.56, y + h * 0.3), (x + w * 0.33, y + h * 0.3)])
        fill(ctx, mix(GLASS, NIGHT, 0.55), preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
        polygon(ctx, [(x + w * 0.59, y + h * 0.08), (x + w * 0.73, y + h * 0.08), (x + w * 0.85, y + h * 0.3), (x + w * 0.59, y + h * 0.3)])
        fill(ctx, mix(GLASS, NIGHT, 0.55), preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
        ctx.set_source_rgba(*NIGHT, 0.6)
        ctx.set_line_width(0.8)
        ctx.move_to(x + w * 0.57, y + h * 0.3)
        ctx.line_to(x + w * 0.57, y + h * 0.75)
        ctx.stroke()
        for wx in (x + w * 0.2, x + w * 0.8):
            circle(ctx, wx, y + h - wr, wr)
            fill(ctx, (0.06, 0.06, 0.07), preserve=True)
            outline(ctx, 1)
            ctx.new_path()
            circle(ctx, wx, y + h - wr, wr * 0.5)
            body(ctx, STEEL, wx - wr, y + h - wr * 2, 2 * wr, 2 * wr, 0.6)
        ellipse(ctx, x + w * 0.97, y + h * 0.45, w * 0.02, h * 0.06)
        fill(ctx, lighter(YELLOW, 0.5) if state == "lit" else STEEL_DARK)
        if state == "lit":
            polygon(ctx, [(x + w, y + h * 0.42), (x + w * 1.6, y + h * 0.2), (x + w * 1.6, y + h * 0.9)])
            ctx.set_source(linear(x + w, 0, x + w * 1.6, 0, [(0, YELLOW, 0.35), (1, YELLOW, 0)]))
            ctx.fill()
        ctx.rectangle(x + w * 0.005, y + h * 0.42, w * 0.03, h * 0.08)
        fill(ctx, RED)


def arrow(ctx, x0, y0, x1, y1, width=4, colour=YELLOW, head=2.2):
    """A painted arrow from (x0, y0) to (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    L = math.hypot(x1 - x0, y1 - y0)
    with saved(ctx):
        ctx.translate(x0, y0)
        ctx.rotate(a)
        hl = width * head * 1.2
        polygon(ctx, [(0, -width / 2), (L - hl, -width / 2), (L - hl, -width * head / 2), (L, 0), (L - hl, width * head / 2),
                      (L - hl, width / 2), (0, width / 2)])
        body(ctx, colour, 0, -width, L, 2 * width, 0.9)


def sign(ctx, x, y, w, h, words, colour=(0.14, 0.40, 0.24), ink=WHITE, r=2, bold=True):
    """A flat sign board with its words shrunk to fit."""
    rounded(ctx, x, y, w, h, r)
    body(ctx, colour, x, y, w, h, 1)
    rounded(ctx, x + 1.5, y + 1.5, w - 3, h - 3, max(0, r - 1))
    ctx.set_source_rgba(*ink, 0.7)
    ctx.set_line_width(0.6)
    ctx.stroke()
    text_block(ctx, words, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.88, h * 0.55, ink, SANS, bold)


def cable(ctx, points, width=1.5, colour=(0.08, 0.08, 0.09), sag=6):
    """A hanging cable through the points, sagging between them."""
    ctx.new_path()
    ctx.move_to(*points[0])
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        mx, my = (ax + bx) / 2, max(ay, by) + sag
        ctx.curve_to(ax + (mx - ax) * 0.5, my, bx - (bx - mx) * 0.5, my, bx, by)
    ctx.set_source_rgba(*colour, 1)
    ctx.set_line_width(width)
    ctx.stroke()


def sparks(ctx, cx, cy, size, seed=16, colour=YELLOW):
    """A burst of sparks from a broken wire."""
    r = rng(seed)
    glow(ctx, cx, cy, size, colour, 0.5)
    for _ in range(12):
        a = r.uniform(0, 2 * math.pi)
        L = size * r.uniform(0.3, 1)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * L, cy + math.sin(a) * L)
        ctx.set_source_rgba(*lighter(colour, 0.5), 1)
        ctx.set_line_width(0.7)
        ctx.stroke()


def smoke(ctx, cx, cy, w, h, seed=17, alpha=0.45, colour=(0.3, 0.3, 0.32)):
    """Dark smoke rising from (cx, cy + h/2)."""
    r = rng(seed)
    for i in range(18):
        t = i / 17
        py = cy + h / 2 - t * h
        px = cx + r.uniform(-w * 0.2, w * 0.2) * (0.3 + t)
        rr = w * (0.12 + 0.25 * t)
        ctx.set_source(radial(px, py, rr, [(0, colour, alpha * (1 - t * 0.6)), (1, colour, 0)]))
        circle(ctx, px, py, rr)
        ctx.fill()


def handset_phone(ctx, x, y, w, h, state="onHook", colour=(0.75, 0.62, 0.18)):
    """A payphone: its box, keypad, coin slot and handset. States: "onHook", "offHook" (the handset
    gone from its cradle, the cord hanging)."""
    rounded(ctx, x, y, w, h, w * 0.08)
    body(ctx, colour, x, y, w, h, 1.6)
    rounded(ctx, x + w * 0.1, y + h * 0.06, w * 0.8, h * 0.1, 2)
    body(ctx, NIGHT, x, y, w, h * 0.1, 0.8)
    text(ctx, "PHONE", x + w / 2, y + h * 0.135, h * 0.06, AMBER, SANS, True, max_width=w * 0.7)
    keypad(ctx, x + w * 0.42, y + h * 0.34, w * 0.46, h * 0.34, colour=STEEL_DARK)
    rounded(ctx, x + w * 0.55, y + h * 0.22, w * 0.2, h * 0.04, 1)
    fill(ctx, NIGHT)
    # Cradle.
    rounded(ctx, x + w * 0.08, y + h * 0.2, w * 0.26, h * 0.62, 3)
    body(ctx, darker(colour, 0.3), x, y, w * 0.3, h * 0.6, 1)
    if state == "onHook":
        rounded(ctx, x + w * 0.1, y + h * 0.2, w * 0.22, h * 0.62, w * 0.08)
        body(ctx, (0.12, 0.12, 0.13), x, y + h * 0.2, w * 0.22, h * 0.62, 1, vertical=False)
        cable(ctx, [(x + w * 0.21, y + h * 0.82), (x + w * 0.3, y + h * 0.95)], 1.4, sag=4)
    else:
        cable(ctx, [(x + w * 0.21, y + h * 0.82), (x + w * 0.15, y + h * 1.02)], 1.4, sag=8)
