"""Each temple, jungle and island room's own scene: its walls, floor, light and what stands in it,
painted under the props that world_things draws. `SCENES` maps a stage folder (relative to
game/stages/world) to a painter (ctx, w, h, stage); world_art uses it for that stage's background.

The 4:3 window shows only x 110..590 of the 700 units, so the depth cues (floors in perspective,
side walls, foreground columns, light falling in) are drawn inside that band."""

import math

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403

SANDSTONE = (0.62, 0.50, 0.34)
STONE_DARK = (0.30, 0.25, 0.20)
LEAF = (0.16, 0.36, 0.16)
MOSS = (0.22, 0.40, 0.18)
SAND = (0.70, 0.58, 0.40)

L, R = 110, 590  # the 4:3 band


def _blocks(ctx, x, y, w, h, colour, block, seed):
    bricks(ctx, x, y, w, h, colour, block, darker(colour, 0.45), seed=seed)
    noise(ctx, x, y, w, h, seed + 1, int(w * h / 120), BLACK, 0.07)


def flagstones(ctx, x0, y0, x1, y1, w, h, colour, seed, rows=6, cols=9):
    """A stone floor from the back wall's foot (y1 between x0..x1) to the viewer, in perspective."""
    polygon(ctx, [(0, h), (x0, y1), (x1, y1), (w, h)])
    fill(ctx, linear(0, y1, 0, h, [(0, darker(colour, 0.35)), (1, colour)]))
    r = rng(seed)
    for k in range(1, rows + 1):
        t = (k / rows) ** 1.8
        y = y1 + (h - y1) * t
        ctx.move_to(x0 - x0 * t, y)
        ctx.line_to(x1 + (w - x1) * t, y)
    for k in range(cols + 1):
        fx = x0 + (x1 - x0) * k / cols
        bx = w * k / cols
        ctx.move_to(fx, y1)
        ctx.line_to(bx, h)
    ctx.set_source_rgba(0, 0, 0, 0.28)
    ctx.set_line_width(1.2)
    ctx.stroke()
    noise(ctx, 0, y1, w, h - y1, seed + 3, 400, BLACK, 0.10)
    for _ in range(6):
        ellipse(ctx, r.uniform(L, R), r.uniform(y1 + 10, h), r.uniform(10, 30), r.uniform(2, 5))
        fill(ctx, (0, 0, 0, 0.08))


def stone_room(ctx, w, h, wall=SANDSTONE, floor=None, light=AMBER, block=(46, 22), seed=70,
               back=(0.24, 0.14, 0.76, 0.70), ceiling_beams=True, floor_fn=None, wall_fn=None):
    """A temple chamber: dressed stone back and side walls, a beamed ceiling, a flagstone floor."""
    floor = floor or darker(wall, 0.25)
    x0, y0, x1, y1 = back[0] * w, back[1] * h, back[2] * w, back[3] * h
    ctx.rectangle(0, 0, w, h)
    fill(ctx, darker(wall, 0.7))
    # Ceiling.
    polygon(ctx, [(0, 0), (w, 0), (x1, y0), (x0, y0)])
    fill(ctx, linear(0, 0, 0, y0, [(0, darker(wall, 0.8)), (1, darker(wall, 0.6))]))
    if ceiling_beams:
        for k in range(1, 4):
            t = k / 4
            yy = y0 * (1 - t)
            polygon(ctx, [(x0 - x0 * t, yy), (x1 + (w - x1) * t, yy), (x1 + (w - x1) * t, yy + 6 * (1 - t) + 3),
                          (x0 - x0 * t, yy + 6 * (1 - t) + 3)])
            fill(ctx, darker(wall, 0.5 + 0.2 * t))
    # Side walls.
    for side, pts in (("l", [(0, 0), (x0, y0), (x0, y1), (0, h)]), ("r", [(w, 0), (x1, y0), (x1, y1), (w, h)])):
        with saved(ctx):
            polygon(ctx, pts)
            ctx.clip()
            (wall_fn or _blocks)(ctx, 0, 0, w, h, darker(wall, 0.25), block, seed + (1 if side == "l" else 2))
            ctx.rectangle(0, 0, w, h)
            if side == "l":
                fill(ctx, linear(0, 0, x0, 0, [(0, (0, 0, 0), 0.15), (1, (0, 0, 0), 0.45)]))
            else:
                fill(ctx, linear(w, 0, x1, 0, [(0, (0, 0, 0), 0.2), (1, (0, 0, 0), 0.5)]))
    # Floor.
    with saved(ctx):
        polygon(ctx, [(0, h), (x0, y1), (x1, y1), (w, h)])
        ctx.clip()
        if floor_fn:
            floor_fn(ctx, x0, y0, x1, y1, w, h)
        else:
            flagstones(ctx, x0, y0, x1, y1, w, h, floor, seed + 3)
    # Back wall.
    with saved(ctx):
        ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
        ctx.clip()
        (wall_fn or _blocks)(ctx, x0, y0, x1 - x0, y1 - y0, wall, block, seed)
        ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
        fill(ctx, linear(0, y0, 0, y1, [(0, (0, 0, 0), 0.25), (1, (0, 0, 0), 0.0)]))
    ctx.rectangle(x0, y1 - 2, x1 - x0, 4)
    fill(ctx, (0, 0, 0, 0.3))
    return x0, y0, x1, y1


def torch(ctx, x, y, size=1.0, light=AMBER):
    glow(ctx, x, y - 8 * size, 60 * size, light, 0.45)
    ctx.rectangle(x - 3 * size, y - 2 * size, 6 * size, 16 * size)
    body(ctx, WOOD_DARK, x - 3 * size, y - 2 * size, 6 * size, 16 * size, 0.8)
    ctx.move_to(x - 5 * size, y)
    ctx.curve_to(x - 6 * size, y - 10 * size, x, y - 14 * size, x, y - 20 * size)
    ctx.curve_to(x + 2 * size, y - 12 * size, x + 7 * size, y - 8 * size, x + 5 * size, y)
    ctx.close_path()
    fill(ctx, radial(x, y - 4 * size, 14 * size, [(0, (1, 0.95, 0.6)), (1, (0.95, 0.45, 0.1))]))


def column(ctx, x, y, w, h, colour=SANDSTONE, seed=1):
    """A foreground column framing the view."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, 0, x + w, 0, [(0, lighter(colour, 0.05)), (0.4, colour), (1, darker(colour, 0.55))]))
    for k in range(1, 4):
        ctx.move_to(x + w * k / 4, y)
        ctx.line_to(x + w * k / 4, y + h)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.set_line_width(1.5)
    ctx.stroke()
    for cy in (y + 8, y + h - 12):
        ctx.rectangle(x - 4, cy, w + 8, 10)
        body(ctx, darker(colour, 0.1), x - 4, cy, w + 8, 10, 1)
    noise(ctx, x, y, w, h, seed, int(w * h / 80), BLACK, 0.1)


def shaft_of_light(ctx, x, top, w_top, w_bottom, length, colour=(1, 0.95, 0.75), alpha=0.35):
    light_cone(ctx, x, top, w_top, w_bottom, length, colour, alpha)
    pool_of_light(ctx, x, top + length, w_bottom * 0.55, 12, colour, alpha * 0.9)


def dust_motes(ctx, x, y, w, h, seed=5, count=40, colour=(1, 0.95, 0.8)):
    r = rng(seed)
    for _ in range(count):
        circle(ctx, r.uniform(x, x + w), r.uniform(y, y + h), r.uniform(0.5, 1.4))
        fill(ctx, (*colour, r.uniform(0.2, 0.6)))


def cobweb(ctx, cx, cy, r, start, end, alpha=0.5):
    ctx.set_source_rgba(0.95, 0.95, 0.95, alpha)
    ctx.set_line_width(0.7)
    n = 6
    for k in range(n + 1):
        a = start + (end - start) * k / n
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
    for ring in range(1, 5):
        rr = r * ring / 5
        for k in range(n):
            a0 = start + (end - start) * k / n
            a1 = start + (end - start) * (k + 1) / n
            ctx.move_to(cx + math.cos(a0) * rr, cy + math.sin(a0) * rr)
            am = (a0 + a1) / 2
            ctx.curve_to(cx + math.cos(am) * rr * 0.8, cy + math.sin(am) * rr * 0.8,
                         cx + math.cos(am) * rr * 0.8, cy + math.sin(am) * rr * 0.8,
                         cx + math.cos(a1) * rr, cy + math.sin(a1) * rr)
    ctx.stroke()


def sand_drift(ctx, x, y, w, h, seed=3):
    ctx.move_to(x, y + h)
    ctx.curve_to(x + w * 0.2, y, x + w * 0.5, y + h * 0.2, x + w * 0.7, y + h * 0.3)
    ctx.curve_to(x + w * 0.85, y + h * 0.5, x + w * 0.95, y + h * 0.7, x + w, y + h)
    ctx.close_path()
    fill(ctx, linear(0, y, 0, y + h, [(0, lighter(SAND, 0.1)), (1, darker(SAND, 0.15))]))
    noise(ctx, x, y, w, h, seed, int(w * h / 40), (1, 1, 1), 0.08)


def gear(ctx, cx, cy, r, teeth=12, colour=RUST, angle=0.0):
    with saved(ctx):
        ctx.translate(cx, cy)
        ctx.rotate(angle)
        for k in range(teeth):
            a = k * 2 * math.pi / teeth
            with saved(ctx):
                ctx.rotate(a)
                ctx.rectangle(-r * 0.12, -r * 1.15, r * 0.24, r * 0.3)
                fill(ctx, darker(colour, 0.15))
        circle(ctx, 0, 0, r)
        body(ctx, colour, -r, -r, 2 * r, 2 * r, 1.2)
        circle(ctx, 0, 0, r * 0.7)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.set_line_width(2)
        ctx.stroke()
        for k in range(4):
            with saved(ctx):
                ctx.rotate(k * math.pi / 2)
                ctx.rectangle(-r * 0.08, 0, r * 0.16, r * 0.7)
                fill(ctx, darker(colour, 0.3))
        circle(ctx, 0, 0, r * 0.18)
        body(ctx, STEEL, -r * 0.18, -r * 0.18, r * 0.36, r * 0.36, 1)


def skull(ctx, cx, cy, s, colour=(0.85, 0.80, 0.68)):
    circle(ctx, cx, cy, s)
    fill(ctx, colour)
    ctx.rectangle(cx - s * 0.5, cy + s * 0.6, s, s * 0.5)
    fill(ctx, colour)
    for dx in (-0.4, 0.4):
        circle(ctx, cx + dx * s, cy, s * 0.28)
        fill(ctx, (0.1, 0.08, 0.06))
    polygon(ctx, [(cx, cy + s * 0.2), (cx - s * 0.12, cy + s * 0.45), (cx + s * 0.12, cy + s * 0.45)])
    fill(ctx, (0.1, 0.08, 0.06))


def water_floor(ctx, x0, y0, x1, y1, w, h, seed=9, colour=WATER, bright=0.2):
    polygon(ctx, [(0, h), (x0, y1), (x1, y1), (w, h)])
    fill(ctx, linear(0, y1, 0, h, [(0, darker(colour, 0.5)), (1, lighter(colour, bright))]))
    r = rng(seed)
    for _ in range(60):
        yy = r.uniform(y1 + 4, h)
        t = (yy - y1) / (h - y1)
        xx = r.uniform(x0 - x0 * t, x1 + (w - x1) * t)
        ctx.rectangle(xx, yy, r.uniform(8, 30) * (0.4 + t), 1 + t)
        fill(ctx, (1, 1, 1, 0.15 + 0.2 * t))


def caustics(ctx, x, y, w, h, seed=10, alpha=0.12):
    r = rng(seed)
    ctx.set_line_width(1.5)
    for _ in range(int(w * h / 900)):
        cx, cy = r.uniform(x, x + w), r.uniform(y, y + h)
        s = r.uniform(8, 18)
        ctx.move_to(cx - s, cy)
        ctx.curve_to(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, cx + s, cy)
        ctx.set_source_rgba(0.7, 0.95, 1.0, alpha)
        ctx.stroke()


def _stage_box(stage, pid):
    try:
        return stage.box(pid)
    except Exception:  # noqa: BLE001 - a stage without that prop simply has none
        return None


# --- temple rooms ------------------------------------------------------------------------------

def entrance(ctx, w, h, stage):
    """The room under the hole the ladder came down: daylight falls through the ceiling's opening
    on the ladder and the floor; dark doorways to each side."""
    stone_room(ctx, w, h, mix(SANDSTONE, (0.55, 0.48, 0.38), 0.5), block=(40, 20), seed=71,
               back=(0.16, 0.18, 0.84, 0.72))
    shaft_of_light(ctx, w / 2, 0, 80, 150, 270, (1.0, 0.96, 0.82), 0.3)
    dust_motes(ctx, w / 2 - 70, 20, 140, 240, 72, 50)
    column(ctx, L - 6, 0, 28, h, SANDSTONE, 73)
    column(ctx, R - 22, 0, 28, h, SANDSTONE, 74)


def hall(ctx, w, h, stage):
    """A long hall half filled with sand blown in from outside; the stairs rise at its end."""
    stone_room(ctx, w, h, (0.66, 0.52, 0.34), block=(54, 24), seed=75, back=(0.16, 0.12, 0.84, 0.66))
    sand_drift(ctx, L - 10, 250, 200, 110, 76)
    sand_drift(ctx, R - 170, 265, 190, 95, 77)
    glow(ctx, w / 2, 120, 180, (1.0, 0.8, 0.5), 0.25)
    torch(ctx, 200, 120)
    torch(ctx, 500, 120)


def hieroglyph_room(ctx, w, h, stage):
    """A chamber whose walls are written all over; a beam of sun from a slit high on the right."""
    from .world_things import glyphs
    x0, y0, x1, y1 = stone_room(ctx, w, h, (0.70, 0.58, 0.40), block=(60, 30), seed=78,
                                back=(0.22, 0.14, 0.78, 0.70))
    for k in range(4):
        glyphs(ctx, x0 + 10, y0 + 10 + k * 50, x1 - x0 - 20, 30, 79 + k, (0.35, 0.26, 0.16), rows=1)
    ctx.rectangle(455, 20, 30, 10)
    fill(ctx, (1, 0.97, 0.85))
    shaft_of_light(ctx, 470, 28, 26, 70, 230, (1.0, 0.93, 0.7), 0.32)
    dust_motes(ctx, 430, 40, 90, 200, 80, 40)


def exit_room(ctx, w, h, stage):
    """The way out: sea light pours in from the far opening and the stone is damp and green."""
    stone_room(ctx, w, h, mix(SANDSTONE, MOSS, 0.25), block=(44, 22), seed=81, back=(0.24, 0.16, 0.76, 0.70))
    glow(ctx, 470, 170, 220, (0.75, 0.9, 1.0), 0.35)
    foliage_edge(ctx, 82)
    column(ctx, L - 6, 0, 26, h, mix(SANDSTONE, MOSS, 0.3), 83)


def foliage_edge(ctx, seed):
    r = rng(seed)
    for _ in range(60):
        x = r.choice([r.uniform(L - 10, L + 70), r.uniform(R - 70, R + 10)])
        y = r.uniform(0, 70)
        ellipse(ctx, x, y, r.uniform(5, 12), r.uniform(2, 5))
        fill(ctx, mix(darker(LEAF, 0.3), lighter(LEAF, 0.3), r.random()))


def main_room(ctx, w, h, stage):
    """The great room: tall columns, a high vault, and a square pool of still water in its floor."""
    x0, y0, x1, y1 = stone_room(ctx, w, h, (0.60, 0.50, 0.38), block=(50, 26), seed=84, back=(0.2, 0.1, 0.8, 0.62))
    for cx in (220, 480):
        ctx.rectangle(cx - 14, y0, 28, y1 - y0)
        body(ctx, lighter(SANDSTONE, 0.05), cx - 14, y0, 28, y1 - y0, 1, vertical=False)
    glow(ctx, w / 2, 80, 260, (0.75, 0.85, 1.0), 0.2)
    column(ctx, L - 4, 0, 34, h, SANDSTONE, 85)
    column(ctx, R - 30, 0, 34, h, SANDSTONE, 86)
    torch(ctx, 170, 150)
    torch(ctx, 530, 150)


def water_room(ctx, w, h, stage):
    """Under the water: the stone is blue-green, light ripples over it, bubbles rise."""
    stone_room(ctx, w, h, (0.30, 0.46, 0.50), block=(48, 24), seed=87, back=(0.24, 0.16, 0.76, 0.72),
               ceiling_beams=False)
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, 0, h, [(0, (0.2, 0.55, 0.65), 0.35), (1, (0.0, 0.1, 0.2), 0.45)]))
    caustics(ctx, L, 0, R - L, h, 88, 0.18)
    r = rng(89)
    for _ in range(30):
        circle(ctx, r.uniform(L, R), r.uniform(10, 340), r.uniform(1.5, 4))
        ctx.set_source_rgba(0.85, 0.97, 1.0, 0.5)
        ctx.set_line_width(1)
        ctx.stroke()
    for k in range(5):
        light_cone(ctx, L + 40 + k * 100, 0, 12, 50, h, (0.7, 0.95, 1.0), 0.08)


def mind_lobby(ctx, w, h, stage, lit=False):
    """The lobby in front of the mind rooms: smooth grey stone; dark until the generator runs, then
    lit by strung electric lamps."""
    wall = (0.45, 0.44, 0.42) if lit else (0.22, 0.22, 0.24)
    stone_room(ctx, w, h, wall, block=(70, 35), seed=90, back=(0.22, 0.14, 0.78, 0.72))
    if lit:
        cable(ctx, [(L, 40), (250, 55), (350, 45), (450, 55), (R, 40)], 1.5, sag=8)
        for x in (250, 350, 450):
            glow(ctx, x, 60, 90, (1.0, 0.95, 0.8), 0.45)
            lamp(ctx, x, 60, 5, "lit", (1.0, 0.95, 0.8), socket=False)
    else:
        ctx.rectangle(0, 0, w, h)
        fill(ctx, (0.02, 0.03, 0.06, 0.35))
        glow(ctx, 380, 170, 120, (0.6, 0.7, 1.0), 0.15)


def pre_hidden_room(ctx, w, h, stage):
    """A small dim room hung with red drapes, a star hatch in the floor and a window in the wall."""
    from .world_things import curtain
    stone_room(ctx, w, h, (0.48, 0.38, 0.30), block=(36, 18), seed=91, back=(0.22, 0.14, 0.78, 0.72))
    for x in (160, 300):
        curtain(ctx, x, 30, 30, 200, (0.42, 0.10, 0.12))
    ctx.rectangle(150, 24, 400, 8)
    body(ctx, BRASS, 150, 24, 400, 8, 1)
    torch(ctx, 260, 130, 0.9)


def stairs(ctx, w, h, stage):
    """The landing at the foot of the stairs; the steps run up into the dark at the back."""
    x0, y0, x1, y1 = stone_room(ctx, w, h, (0.58, 0.48, 0.36), block=(42, 20), seed=92, back=(0.16, 0.16, 0.84, 0.70))
    for k in range(7):
        t = k / 7
        sy = 80 + k * 22
        sw = 90 + k * 16
        ctx.rectangle(w / 2 - sw / 2 + 30, sy, sw, 22)
        body(ctx, mix(darker(SANDSTONE, 0.6), SANDSTONE, t), w / 2 - sw / 2 + 30, sy, sw, 22, 1)
    ctx.rectangle(w / 2 - 15, 20, 90, 60)
    fill(ctx, (0.03, 0.02, 0.02))
    torch(ctx, 215, 140)


def two_doors(ctx, w, h, stage):
    """An antechamber built symmetrical around two doors, a torch each side and a sun disc above."""
    stone_room(ctx, w, h, (0.64, 0.52, 0.36), block=(40, 40), seed=93, back=(0.24, 0.12, 0.76, 0.70))
    circle(ctx, w / 2, 55, 26)
    body(ctx, BRASS, w / 2 - 26, 29, 52, 52, 1.2)
    for k in range(12):
        a = k * math.pi / 6
        ctx.move_to(w / 2 + math.cos(a) * 30, 55 + math.sin(a) * 30)
        ctx.line_to(w / 2 + math.cos(a) * 40, 55 + math.sin(a) * 40)
    ctx.set_source_rgb(*darker(BRASS, 0.2))
    ctx.set_line_width(2.5)
    ctx.stroke()
    torch(ctx, w / 2, 170)


def wheel_room(ctx, w, h, stage):
    """A round chamber cut for the great stone wheel: curved walls and carved rings."""
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.16, 0.12, 0.09))
    for k in range(6, 0, -1):
        ellipse(ctx, w / 2, 170, 60 + k * 45, 40 + k * 32)
        fill(ctx, mix((0.62, 0.50, 0.34), (0.20, 0.16, 0.12), k / 6))
    ellipse(ctx, w / 2, 330, 260, 40)
    fill(ctx, (0.30, 0.24, 0.18))
    for k in range(1, 4):
        ellipse(ctx, w / 2, 170, 80 + k * 20, 80 + k * 20)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.set_line_width(2)
        ctx.stroke()
    noise(ctx, 0, 0, w, h, 94, 900, BLACK, 0.1)
    torch(ctx, 200, 130)
    torch(ctx, 500, 130)


def end_room(ctx, w, h, stage):
    """The last room of the temple: old, grey with dust and hung with webs in every corner."""
    stone_room(ctx, w, h, (0.55, 0.52, 0.46), block=(48, 24), seed=95, back=(0.16, 0.14, 0.84, 0.72))
    for (cx, cy, a0, a1) in ((L, 0, 0, math.pi / 2), (R, 0, math.pi / 2, math.pi), (L, 360, -math.pi / 2, 0),
                             (R, 360, math.pi, 1.5 * math.pi)):
        cobweb(ctx, cx, cy, 70, a0, a1, 0.45)
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.6, 0.6, 0.55, 0.12))
    torch(ctx, w / 2, 120, 0.9)


def room_two(ctx, w, h, stage):
    """Room two: sandy floor, a single lamp, the pillar standing alone in it."""
    def sandy(ctx, x0, y0, x1, y1, w, h):
        polygon(ctx, [(0, h), (x0, y1), (x1, y1), (w, h)])
        fill(ctx, linear(0, y1, 0, h, [(0, darker(SAND, 0.35)), (1, SAND)]))
        noise(ctx, 0, y1, w, h - y1, 97, 800, (1, 1, 1), 0.08)
    stone_room(ctx, w, h, (0.60, 0.46, 0.30), block=(38, 24), seed=96, back=(0.16, 0.14, 0.84, 0.72), floor_fn=sandy)
    glow(ctx, 410, 90, 200, AMBER, 0.3)
    _open_way(ctx, stage, "doorClosed")


def _open_way(ctx, stage, pid):
    """The doorway a sliding stone shuts: open and dark wherever the stone is not shown."""
    from .world_things import arch
    b = _stage_box(stage, pid)
    if b:
        x, y, bw, bh = b
        shadow(ctx, x + bw / 2, y + bh, bw * 0.45, 4, 0.3)
        arch(ctx, x, y, bw, bh, "dark")


def room_two_pillar(ctx, w, h, stage):
    stone_face((0.60, 0.46, 0.30), (38, 24), 162)(ctx, w, h, stage)
    _open_way(ctx, stage, "doorClosed")


def machinery_room(ctx, w, h, stage):
    """The machine under the temple: iron walls, great gears turning, pipes along the ceiling."""
    x0, y0, x1, y1 = stone_room(ctx, w, h, (0.30, 0.28, 0.26), block=(80, 40), seed=98, back=(0.16, 0.12, 0.84, 0.72))
    gear(ctx, 300, 110, 42, 14, RUST, 0.2)
    gear(ctx, 372, 150, 28, 10, darker(RUST, 0.1), 0.5)
    gear(ctx, 430, 90, 22, 9, BRASS, 0.1)
    pipe(ctx, [(L, 30), (R, 30)], 10, STEEL_DARK)
    pipe(ctx, [(L, 48), (260, 48), (260, 80)], 7, RUST)
    for x in (200, 500):
        lamp(ctx, x, 42, 5, "lit", (0.8, 0.9, 1.0), kind="cage", socket=False)
        light_cone(ctx, x, 46, 10, 120, 260, (0.8, 0.9, 1.0), 0.12)


def catacombs(ctx, w, h, stage):
    """A low tunnel of burial niches running into the dark."""
    x0, y0, x1, y1 = stone_room(ctx, w, h, (0.40, 0.34, 0.28), block=(30, 16), seed=99, back=(0.40, 0.30, 0.60, 0.62))
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    fill(ctx, (0.02, 0.02, 0.02, 0.85))
    r = rng(100)
    for side in (-1, 1):
        for row in range(3):
            for k in range(3):
                t = k / 3
                x = (L + 20 + t * 120) if side < 0 else (R - 20 - t * 120)
                y = 70 + row * 70 + t * 25 * (row - 1)
                s = 26 * (1 - t * 0.5)
                rounded(ctx, x - s, y - s * 0.5, 2 * s, s, s * 0.3)
                fill(ctx, (0.05, 0.04, 0.03))
                if r.random() < 0.6:
                    skull(ctx, x, y, s * 0.3)
    torch(ctx, 350, 120, 0.7)


def viewing_room(ctx, w, h, stage):
    """A quiet room with a long window onto the machinery, and a table under a lamp."""
    x0, y0, x1, y1 = stone_room(ctx, w, h, (0.46, 0.40, 0.34), block=(60, 30), seed=101, back=(0.22, 0.14, 0.78, 0.72))
    ctx.rectangle(200, 50, 300, 90)
    fill(ctx, (0.06, 0.07, 0.08))
    gear(ctx, 280, 120, 40, 12, darker(RUST, 0.3), 0.3)
    gear(ctx, 400, 90, 30, 10, darker(RUST, 0.4), 0.1)
    ctx.rectangle(200, 50, 300, 90)
    fill(ctx, linear(200, 50, 500, 140, [(0, (0.7, 0.85, 1.0), 0.25), (1, (0.7, 0.85, 1.0), 0.05)]), preserve=True)
    ctx.set_source_rgb(*STEEL_DARK)
    ctx.set_line_width(6)
    ctx.stroke()
    lamp(ctx, 350, 176, 6, "lit", AMBER, socket=False)
    glow(ctx, 350, 230, 130, AMBER, 0.3)


# --- jungle ------------------------------------------------------------------------------------

def jungle_scene(horizon=200, sky=((0.45, 0.62, 0.70), (0.80, 0.80, 0.62)), ground=((0.36, 0.30, 0.18), (0.22, 0.18, 0.10)),
                 seed=44, density=1.0, extra=None, mist=0.0, light=None):
    def paint(ctx, w, h, stage):
        from .world_things import foliage
        ctx.rectangle(0, 0, w, h)
        fill(ctx, linear(0, 0, 0, horizon, [(0, sky[0]), (1, sky[1])]))
        r = rng(seed)
        step = 30 / density
        for layer, tone in enumerate([(0.28, 0.42, 0.30), (0.18, 0.32, 0.18), (0.10, 0.22, 0.10)]):
            base = horizon - 40 + layer * 30
            for k in range(int(w / step) + 2):
                tx = k * step + r.uniform(-10, 10)
                th = r.uniform(60, 160) - layer * 10
                tw = r.uniform(4, 10)
                ctx.rectangle(tx - tw / 2, base - th, tw, th + 40)
                fill(ctx, darker(tone, 0.3))
                foliage(ctx, tx - 25, base - th - 25, 50, 45, seed + k * 7 + layer, tone, 12)
            if mist:
                ctx.rectangle(0, 0, w, h)
                fill(ctx, (*sky[1], mist))
        ctx.rectangle(0, horizon + 20, w, h - horizon - 20)
        fill(ctx, linear(0, horizon + 20, 0, h, [(0, ground[0]), (1, ground[1])]))
        foliage(ctx, 0, horizon + 10, w, 24, seed + 99, (0.20, 0.38, 0.16), 80)
        noise(ctx, 0, horizon + 30, w, h - horizon - 30, seed + 5, 500, BLACK, 0.12)
        if light:
            light_cone(ctx, light, 0, 20, 90, h, (1.0, 0.95, 0.7), 0.2)
        if extra:
            extra(ctx, w, h, stage)
        vignette(ctx, w, h, 0.45)
    return paint


def _river(ctx, w, h, stage):
    ctx.move_to(L - 20, 300)
    ctx.curve_to(250, 250, 420, 300, R + 20, 240)
    ctx.line_to(R + 20, 270)
    ctx.curve_to(420, 330, 260, 280, L - 20, 340)
    ctx.close_path()
    fill(ctx, linear(0, 240, 0, 340, [(0, lighter(WATER, 0.2)), (1, darker(WATER, 0.2))]))


def _boardwalk(ctx, w, h, stage):
    """Planks laid over the mud, running away between the trees."""
    for k in range(9):
        t = k / 9
        y = 360 - t * 140
        pw = 200 * (1 - t * 0.75)
        ctx.rectangle(w / 2 - pw / 2, y - 14 * (1 - t * 0.6), pw, 12 * (1 - t * 0.6))
        body(ctx, mix(WOOD, WOOD_DARK, t), w / 2 - pw / 2, y - 14, pw, 12, 0.8)
    for side in (-1, 1):
        ctx.move_to(w / 2 + side * 105, 360)
        ctx.line_to(w / 2 + side * 28, 220)
        ctx.set_source_rgb(*WOOD_DARK)
        ctx.set_line_width(3)
        ctx.stroke()


def _rope_bridge(ctx, w, h, stage):
    for k in range(12):
        t = k / 12
        y = 345 - t * 150
        pw = 170 * (1 - t * 0.7)
        ctx.rectangle(w / 2 - pw / 2 + t * 60, y, pw, 8 * (1 - t * 0.5))
        body(ctx, WOOD, w / 2 - pw / 2 + t * 60, y, pw, 8, 0.6)
    for side in (-1, 1):
        ctx.move_to(w / 2 + side * 90, 300)
        ctx.curve_to(w / 2 + side * 60, 260, w / 2 + 60 + side * 30, 200, w / 2 + 60 + side * 25, 170)
        ctx.set_source_rgb(0.55, 0.45, 0.28)
        ctx.set_line_width(2.5)
        ctx.stroke()


def _clearing(ctx, w, h, stage):
    ellipse(ctx, w / 2, 300, 240, 60)
    fill(ctx, (0.45, 0.38, 0.24, 0.7))
    r = rng(102)
    for _ in range(12):
        ellipse(ctx, r.uniform(L, R), r.uniform(280, 350), r.uniform(6, 14), r.uniform(3, 6))
        fill(ctx, (0.42, 0.40, 0.36))


def _cliff(ctx, w, h, stage):
    """A rock face rising at the back of the path, the ledge high above."""
    polygon(ctx, [(L - 20, 260), (L + 40, 60), (260, 20), (450, 30), (R - 30, 70), (R + 20, 260)])
    fill(ctx, linear(0, 20, 0, 260, [(0, (0.55, 0.50, 0.42)), (1, (0.30, 0.27, 0.22))]))
    crack(ctx, 300, 120, 60, 103, 1.2, (0.2, 0.18, 0.15))
    crack(ctx, 420, 90, 50, 104, 1.2, (0.2, 0.18, 0.15))


def _stumps(ctx, w, h, stage):
    for (x, y, s) in ((180, 300, 20), (520, 320, 26), (430, 280, 14)):
        ellipse(ctx, x, y, s, s * 0.35)
        body(ctx, (0.55, 0.42, 0.28), x - s, y - s * 0.35, 2 * s, s * 0.7, 1)


def _steps_up(ctx, w, h, stage):
    for k in range(8):
        t = k / 8
        y = 340 - k * 22
        sw = 150 - k * 10
        ctx.rectangle(420 - sw / 2 + k * 6, y, sw, 14)
        body(ctx, mix(WOOD, WOOD_DARK, t), 420 - sw / 2, y, sw, 14, 0.8)


# --- island ------------------------------------------------------------------------------------

def house_room(wall=(0.55, 0.50, 0.42), floor=WOOD, stripes=True, pattern=None, seed=110, back=(0.24, 0.16, 0.76, 0.72),
               extra=None, light=(1.0, 0.88, 0.65), dark=0.0):
    def paint(ctx, w, h, stage):
        x0, y0, x1, y1 = back[0] * w, back[1] * h, back[2] * w, back[3] * h

        def paper_wall(ctx, x, y, ww, hh, colour=wall, *_):
            ctx.rectangle(x, y, ww, hh)
            fill(ctx, colour)
            if stripes:
                for k in range(int(ww / 16) + 1):
                    ctx.rectangle(x + k * 16, y, 6, hh)
                    fill(ctx, (*lighter(colour, 0.1), 0.45))
            if pattern == "dots":
                for yy in range(int(y), int(y + hh), 18):
                    for xx in range(int(x) + (yy // 18) % 2 * 9, int(x + ww), 18):
                        circle(ctx, xx, yy, 1.6)
                        fill(ctx, (*darker(colour, 0.25), 0.6))
            noise(ctx, x, y, ww, hh, seed, int(ww * hh / 200), BLACK, 0.05)

        def boards(ctx, x0_, y0_, x1_, y1_, w_, h_):
            polygon(ctx, [(0, h_), (x0_, y1_), (x1_, y1_), (w_, h_)])
            fill(ctx, linear(0, y1_, 0, h_, [(0, darker(floor, 0.4)), (1, floor)]))
            for k in range(15):
                fx = x0_ + (x1_ - x0_) * k / 14
                ctx.move_to(fx, y1_)
                ctx.line_to(w_ * k / 14, h_)
            ctx.set_source_rgba(0, 0, 0, 0.3)
            ctx.set_line_width(1)
            ctx.stroke()
        stone_room(ctx, w, h, wall, block=(40, 20), seed=seed, back=back, ceiling_beams=False,
                   wall_fn=lambda c, x, y, ww, hh, col, blk, sd: paper_wall(c, x, y, ww, hh, col),
                   floor_fn=boards)
        skirting(ctx, x0, y1 - 7, x1 - x0, 7, WOOD_DARK)
        glow(ctx, w / 2, y0 + 10, 220, light, 0.25)
        if extra:
            extra(ctx, w, h, stage, (x0, y0, x1, y1))
        if dark:
            ctx.rectangle(0, 0, w, h)
            fill(ctx, (0.02, 0.02, 0.05, dark))
        vignette(ctx, w, h, 0.45)
    return paint


def _living(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    window(ctx, 300, 60, 100, 80, "lit", WOOD_DARK, outside=lambda c, x, y, ww, hh: _sea_view(c, x, y, ww, hh))
    ellipse(ctx, w / 2, 320, 170, 26)
    fill(ctx, (0.55, 0.18, 0.16))
    ellipse(ctx, w / 2, 320, 150, 20)
    ctx.set_source_rgba(*PARCHMENT, 0.5)
    ctx.set_line_width(2)
    ctx.stroke()
    wall_clock(ctx, 420, 70, 14, 4, 10)


def _sea_view(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h * 0.55)
    fill(ctx, (0.55, 0.75, 0.92))
    ctx.rectangle(x, y + h * 0.55, w, h * 0.45)
    fill(ctx, SEA_COLOUR)


SEA_COLOUR = (0.10, 0.34, 0.50)


def _kitchen(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    tiles(ctx, x0, y0 + 60, x1 - x0, 60, (0.80, 0.86, 0.84), 12, 111)
    ctx.rectangle(x0, y0 + 120, x1 - x0, 10)
    body(ctx, (0.85, 0.83, 0.78), x0, y0 + 120, x1 - x0, 10, 1)
    ctx.rectangle(x0, y0 + 130, x1 - x0, y1 - y0 - 130)
    body(ctx, (0.72, 0.68, 0.58), x0, y0 + 130, x1 - x0, y1 - y0 - 130, 1)
    for k in range(4):
        ctx.rectangle(x0 + 10 + k * (x1 - x0 - 20) / 4, y0 + 140, (x1 - x0 - 20) / 4 - 8, y1 - y0 - 150)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.set_line_width(1)
        ctx.stroke()
    window(ctx, 320, y0 + 8, 70, 50, "lit", (0.9, 0.9, 0.88), outside=_sea_view)


def _corridor(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    polygon(ctx, [(w / 2 - 60, y1), (w / 2 + 60, y1), (w / 2 + 140, h), (w / 2 - 140, h)])
    fill(ctx, (0.45, 0.14, 0.14))
    for px in (250, 450):
        ctx.rectangle(px - 22, y0 + 30, 44, 34)
        body(ctx, BRASS, px - 22, y0 + 30, 44, 34, 1)
        ctx.rectangle(px - 18, y0 + 34, 36, 26)
        fill(ctx, linear(0, y0 + 34, 0, y0 + 60, [(0, (0.5, 0.65, 0.8)), (1, (0.3, 0.45, 0.3))]))
    for x in (200, 500):
        glow(ctx, x, y0 + 20, 60, (1, 0.9, 0.7), 0.4)
        lamp(ctx, x, y0 + 20, 5, "lit", (1, 0.9, 0.7), socket=False)


def _bedroom(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    window(ctx, 300, 50, 90, 80, "dark", WOOD_DARK)
    # The bed along the back wall.
    ctx.rectangle(280, 190, 160, 45)
    body(ctx, (0.80, 0.78, 0.72), 280, 190, 160, 45, 1)
    ctx.rectangle(280, 205, 160, 40)
    body(ctx, (0.30, 0.36, 0.55), 280, 205, 160, 40, 1)
    ctx.rectangle(270, 160, 12, 90)
    body(ctx, WOOD_DARK, 270, 160, 12, 90, 1)
    rounded(ctx, 290, 182, 40, 16, 6)
    body(ctx, PAPER, 290, 182, 40, 16, 1)
    # A small desk under the typewriter and a chest of drawers under the tank.
    for pid, legs in (("typewriter", True), ("fishTank", False)):
        bx = _stage_box(stage, pid)
        if not bx:
            continue
        x, y, bw, bh = bx
        top = y + bh - 4
        ctx.rectangle(x - 8, top, bw + 16, 8)
        body(ctx, WOOD_DARK, x - 8, top, bw + 16, 8, 1)
        if legs:
            for lx in (x - 4, x + bw - 2):
                ctx.rectangle(lx, top + 8, 6, y1 - top + 12)
                body(ctx, WOOD_DARK, lx, top + 8, 6, y1 - top + 12, 1)
        else:
            ctx.rectangle(x - 4, top + 8, bw + 8, y1 - top + 6)
            body(ctx, WOOD, x - 4, top + 8, bw + 8, y1 - top + 6, 1)
            for k in range(2):
                drawer(ctx, x + 4, top + 14 + k * (y1 - top - 4) / 2, bw - 8, (y1 - top - 10) / 2)


def _laser_end(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    glow(ctx, 320, 180, 160, (1.0, 0.2, 0.15), 0.2)


def _stairwell(ctx, w, h, stage, b):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.02, 0.02, 0.03, 0.5))
    glow(ctx, 350, 320, 140, (1.0, 0.85, 0.6), 0.25)


def lab_room(wall=STEEL_DARK, seed=120, extra=None, light=(0.6, 0.8, 1.0)):
    def paint(ctx, w, h, stage):
        def plates(ctx, x, y, ww, hh, colour, *_):
            metal(ctx, x, y, ww, hh, colour, rivets=True)
            for k in range(int(ww / 60) + 1):
                ctx.move_to(x + k * 60, y)
                ctx.line_to(x + k * 60, y + hh)
            ctx.set_source_rgba(0, 0, 0, 0.3)
            ctx.set_line_width(1)
            ctx.stroke()

        def grid(ctx, x0, y0, x1, y1, w_, h_):
            flagstones(ctx, x0, y0, x1, y1, w_, h_, (0.22, 0.24, 0.26), seed + 1, 7, 10)
        x0, y0, x1, y1 = stone_room(ctx, w, h, wall, seed=seed, back=(0.24, 0.14, 0.76, 0.72), ceiling_beams=False,
                                    wall_fn=lambda c, x, y, ww, hh, col, blk, sd: plates(c, x, y, ww, hh, col),
                                    floor_fn=grid)
        for k in range(3):
            x = x0 + (x1 - x0) * (k + 1) / 4
            lamp(ctx, x, y0 + 6, 5, "lit", light, kind="cage", socket=False)
            light_cone(ctx, x, y0 + 8, 10, 110, y1 - y0 + 60, light, 0.12)
        if extra:
            extra(ctx, w, h, stage, (x0, y0, x1, y1))
        vignette(ctx, w, h, 0.5)
    return paint


def _reception(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    ctx.rectangle(x0 + 10, y1 - 50, 100, 50)
    body(ctx, (0.75, 0.76, 0.78), x0 + 10, y1 - 50, 100, 50, 1)
    plant(ctx, x1 - 25, y1, 40)
    ctx.rectangle(x0 + 20, y0 + 20, 80, 18)
    body(ctx, (0.12, 0.14, 0.16), x0 + 20, y0 + 20, 80, 18, 1)


def _underground(ctx, w, h, stage, b):
    x0, y0, x1, y1 = b
    for x in (x0 + 20, x1 - 60):
        ctx.rectangle(x, y0 + 50, 40, y1 - y0 - 50)
        body(ctx, (0.18, 0.20, 0.22), x, y0 + 50, 40, y1 - y0 - 50, 1)
        for k in range(5):
            lamp(ctx, x + 10 + (k % 2) * 20, y0 + 62 + k * 18, 2.5, "lit", GREEN if k % 2 else RED, kind="indicator")
    # Daylight seeping in where the end lies.
    glow(ctx, w / 2, 150, 150, (1.0, 0.95, 0.8), 0.3)


def _bowls_closeup(ctx, w, h, stage):
    planks(ctx, 0, 0, w, h, (0.55, 0.40, 0.26), 20, seed=130)
    ctx.rectangle(0, 0, w, 80)
    fill(ctx, (0.55, 0.50, 0.42))
    skirting(ctx, 0, 74, w, 10, WOOD_DARK)
    vignette(ctx, w, h, 0.5)


def _cat_closeup(ctx, w, h, stage):
    house_room((0.55, 0.50, 0.42), WOOD, seed=131, back=(0.1, 0.0, 0.9, 0.55))(ctx, w, h, stage)
    ellipse(ctx, 310, 250, 150, 40)
    fill(ctx, (0.50, 0.20, 0.30))
    ellipse(ctx, 310, 245, 125, 28)
    fill(ctx, (0.65, 0.35, 0.45))


def _tank_closeup(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.30, 0.28, 0.34))
    for k in range(int(w / 16) + 1):
        ctx.rectangle(k * 16, 0, 6, h)
        fill(ctx, (0.36, 0.34, 0.40, 0.6))
    ctx.rectangle(0, 290, w, 70)
    body(ctx, WOOD_DARK, 0, 290, w, 70, 1)
    glow(ctx, w / 2, 180, 260, (0.5, 0.8, 1.0), 0.25)
    vignette(ctx, w, h, 0.5)


def _desk_top(ctx, w, h, stage):
    planks(ctx, 0, 0, w, h, (0.45, 0.28, 0.16), 30, seed=132)
    glow(ctx, 200, 120, 250, (1, 0.9, 0.7), 0.25)
    vignette(ctx, w, h, 0.55)


def _drawer_inside(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.30, 0.18, 0.10))
    polygon(ctx, [(0, 0), (w, 0), (w - 80, 60), (80, 60)])
    fill(ctx, (0.42, 0.26, 0.15))
    polygon(ctx, [(80, 60), (w - 80, 60), (w - 80, h - 30), (80, h - 30)])
    fill(ctx, (0.36, 0.22, 0.12))
    noise(ctx, 0, 0, w, h, 133, 500, BLACK, 0.1)
    vignette(ctx, w, h, 0.6)


def _kitchen_counter(ctx, w, h, stage):
    tiles(ctx, 0, 0, w, 200, (0.82, 0.87, 0.85), 22, 134)
    ctx.rectangle(0, 200, w, 18)
    body(ctx, (0.85, 0.83, 0.78), 0, 200, w, 18, 1)
    ctx.rectangle(0, 218, w, h - 218)
    fill(ctx, (0.72, 0.68, 0.58))
    vignette(ctx, w, h, 0.45)


def _cupboard_front(ctx, w, h, stage):
    tiles(ctx, 0, 0, w, 150, (0.82, 0.87, 0.85), 22, 135)
    ctx.rectangle(0, 150, w, h - 150)
    fill(ctx, (0.72, 0.68, 0.58))
    vignette(ctx, w, h, 0.45)


def _cupboard_inside(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.40, 0.32, 0.22))
    for y in (120, 240):
        ctx.rectangle(0, y, w, 10)
        body(ctx, WOOD, 0, y, w, 10, 1)
    ctx.rectangle(0, 0, w, h)
    fill(ctx, radial(w / 2, h / 2, 360, [(0, (0, 0, 0), 0), (1, (0, 0, 0), 0.55)]))


def _switch_panel(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.40, 0.32, 0.22))
    rounded(ctx, 150, 100, 400, 160, 8)
    body(ctx, (0.86, 0.84, 0.78), 150, 100, 400, 160, 1.2)
    vignette(ctx, w, h, 0.55)


def _bookcase_shelf(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.32, 0.20, 0.12))
    for y in (100, 230):
        ctx.rectangle(0, y, w, 14)
        body(ctx, WOOD, 0, y, w, 14, 1)
    noise(ctx, 0, 0, w, h, 136, 600, BLACK, 0.1)
    vignette(ctx, w, h, 0.5)


# --- temple close-ups: each the surface it shows -------------------------------------------------

def stone_face(colour=SANDSTONE, block=(90, 40), seed=140, frame=False, grit=0.08, tint=None):
    def paint(ctx, w, h, stage):
        _blocks(ctx, 0, 0, w, h, colour, block, seed)
        if frame:
            rounded(ctx, L + 10, 20, R - L - 20, h - 40, 8)
            ctx.set_source_rgba(0, 0, 0, 0.35)
            ctx.set_line_width(6)
            ctx.stroke()
            rounded(ctx, L + 16, 26, R - L - 32, h - 52, 6)
            ctx.set_source_rgba(1, 0.95, 0.8, 0.2)
            ctx.set_line_width(2)
            ctx.stroke()
        if tint:
            ctx.rectangle(0, 0, w, h)
            fill(ctx, tint)
        vignette(ctx, w, h, 0.5)
    return paint


def _plaster_wall(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, w, h, [(0, (0.76, 0.66, 0.48)), (1, (0.58, 0.48, 0.34))]))
    noise(ctx, 0, 0, w, h, 141, 1400, BLACK, 0.08)
    crack(ctx, 180, 60, 70, 142, 1.2, (0.3, 0.22, 0.15))
    crack(ctx, 520, 280, 60, 143, 1.2, (0.3, 0.22, 0.15))
    vignette(ctx, w, h, 0.5)


def _vellum(ctx, w, h, stage):
    """A book open on the table: the wood around, the spread of the pages under the page prop."""
    planks(ctx, 0, 0, w, h, (0.42, 0.28, 0.17), 28, seed=144)
    rounded(ctx, 140, 60, 420, 250, 6)
    fill(ctx, (0.30, 0.14, 0.10))
    glow(ctx, w / 2, h / 2, 250, (1, 0.9, 0.7), 0.2)
    vignette(ctx, w, h, 0.55)


def _table_top(ctx, w, h, stage):
    planks(ctx, 0, 0, w, h, (0.48, 0.32, 0.20), 26, seed=145)
    glow(ctx, w / 2, 150, 260, AMBER, 0.3)
    vignette(ctx, w, h, 0.55)


def _computer_desk(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.10, 0.11, 0.12))
    glow(ctx, w / 2, h / 2, 300, (0.4, 0.7, 0.9), 0.15)
    vignette(ctx, w, h, 0.5)


def _mud_ground(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, 0, h, [(0, (0.32, 0.26, 0.16)), (1, (0.20, 0.15, 0.09))]))
    from .world_things import foliage
    foliage(ctx, 0, 0, w, 60, 146, MOSS, 90)
    foliage(ctx, 0, h - 50, w, 50, 147, LEAF, 70)
    noise(ctx, 0, 0, w, h, 148, 1200, BLACK, 0.12)
    vignette(ctx, w, h, 0.5)


def _tent_canvas(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, w, 0, [(0, (0.36, 0.40, 0.26)), (0.5, (0.50, 0.54, 0.34)), (1, (0.32, 0.36, 0.22))]))
    polygon(ctx, [(0, 0), (w / 2, 0), (0, h * 0.7)])
    fill(ctx, (0, 0, 0, 0.18))
    polygon(ctx, [(w, 0), (w / 2, 0), (w, h * 0.7)])
    fill(ctx, (0, 0, 0, 0.22))
    ctx.rectangle(0, 250, w, h - 250)
    fill(ctx, (0.38, 0.30, 0.20))
    glow(ctx, w / 2, 100, 200, AMBER, 0.2)
    vignette(ctx, w, h, 0.5)


def _book_spread(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.38, 0.30, 0.20))
    rounded(ctx, 180, 70, 340, 230, 6)
    fill(ctx, (0.25, 0.15, 0.10))
    glow(ctx, w / 2, h / 2, 220, AMBER, 0.2)
    vignette(ctx, w, h, 0.5)


def _cabin_inside(ctx, w, h, stage):
    """Inside the cabin: plank walls, a small window of green, a shelf."""
    def wood_wall(c, x, y, ww, hh, col, *_):
        planks(c, x, y, ww, hh, col, 18, vertical=True, seed=150)

    def wood_floor(c, x0, y0, x1, y1, w_, h_):
        polygon(c, [(0, h_), (x0, y1), (x1, y1), (w_, h_)])
        fill(c, linear(0, y1, 0, h_, [(0, (0.25, 0.17, 0.10)), (1, (0.45, 0.32, 0.20))]))
    stone_room(ctx, w, h, (0.50, 0.36, 0.22), seed=151, back=(0.22, 0.14, 0.78, 0.72), ceiling_beams=True,
               wall_fn=wood_wall, floor_fn=wood_floor)
    window(ctx, 460, 60, 60, 50, "lit", WOOD_DARK, outside=lambda c, x, y, ww, hh: (c.rectangle(x, y, ww, hh),
                                                                                        fill(c, (0.30, 0.55, 0.30))))
    ctx.rectangle(400, 150, 130, 8)
    body(ctx, WOOD_DARK, 400, 150, 130, 8, 1)
    glow(ctx, 490, 90, 120, (1, 0.95, 0.8), 0.3)
    vignette(ctx, w, h, 0.5)


def _cabin_panel(ctx, w, h, stage):
    planks(ctx, 0, 0, w, h, (0.48, 0.34, 0.20), 22, vertical=True, seed=152)
    vignette(ctx, w, h, 0.55)


def _gadget_hands(ctx, w, h, stage):
    _mud_ground(ctx, w, h, stage)
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0, 0, 0, 0.25))


def _island_dark(ctx, w, h, stage):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.02, 0.02, 0.03))


SCENES = {
    "temple/entrance": entrance,
    "temple/hall": hall,
    "temple/hieroglyphRoom": hieroglyph_room,
    "temple/hieroglyphRoom/staff": hieroglyph_room,
    "temple/exit": exit_room,
    "temple/mainRoom": main_room,
    "temple/mainRoom/water": water_room,
    "temple/mindLobby": mind_lobby,
    "temple/mindLobby/lightsOn": lambda c, w, h, s: mind_lobby(c, w, h, s, lit=True),
    "temple/preHiddenRoom": pre_hidden_room,
    "temple/stairs": stairs,
    "temple/twoDoors": two_doors,
    "temple/wheelRoom": wheel_room,
    "temple/endRoom": end_room,
    "temple/endRoom/room2": room_two,
    "temple/machineryRoom": machinery_room,
    "temple/machineryRoom/catacombs": catacombs,
    "temple/machineryRoom/viewingRoom": viewing_room,
    # Close-ups of stone: each its own stone, cut and light.
    "temple/endRoom/alcove": stone_face((0.55, 0.52, 0.46), (60, 30), 160, tint=(0.7, 0.7, 0.65, 0.12)),
    "temple/endRoom/circlePuzzle": stone_face((0.58, 0.50, 0.40), (120, 60), 161, frame=True),
    "temple/endRoom/room2/puzzle": room_two_pillar,
    "temple/entrance/clue": stone_face((0.66, 0.56, 0.42), (140, 70), 163, frame=True),
    "temple/exit/locationClue": stone_face(mix(SANDSTONE, MOSS, 0.25), (100, 50), 164, frame=True),
    "temple/hieroglyphRoom/wall": stone_face((0.70, 0.58, 0.40), (160, 80), 165, frame=True),
    "temple/hieroglyphRoom/staff/wall": stone_face((0.70, 0.58, 0.40), (160, 80), 165, frame=True),
    "temple/mainRoom/hatch": stone_face((0.40, 0.34, 0.28), (60, 30), 176, frame=True, tint=(0, 0, 0, 0.2)),
    "temple/mainRoom/pillars": stone_face((0.60, 0.50, 0.38), (70, 35), 166),
    "temple/mainRoom/pillars/statueBox": stone_face((0.52, 0.44, 0.34), (50, 50), 167),
    "temple/mainRoom/pillars/zoom/down": stone_face((0.60, 0.50, 0.38), (70, 35), 168, tint=(0, 0, 0, 0.15)),
    "temple/mainRoom/pillars/zoom/up": stone_face((0.64, 0.54, 0.42), (70, 35), 169),
    "temple/mainRoom/water/hatch": stone_face((0.30, 0.46, 0.50), (62, 62), 170, tint=(0.1, 0.4, 0.5, 0.2)),
    "temple/mindLobby/weightPuzzle": stone_face((0.45, 0.44, 0.42), (140, 70), 171),
    "temple/preHiddenRoom/window": stone_face((0.48, 0.38, 0.30), (36, 18), 172),
    "temple/stairs/alcove": _plaster_wall,
    "temple/stairs/alcove/puzzle": stone_face((0.50, 0.40, 0.30), (200, 100), 173, frame=True),
    "temple/outside/door": stone_face(mix(SANDSTONE, MOSS, 0.15), (30, 14), 174),
    "temple/outside/woodenSteps/mosaic": stone_face((0.62, 0.52, 0.36), (24, 24), 175),
    "temple/machineryRoom/viewingRoom/table": _table_top,
    "temple/machineryRoom/viewingRoom/table/book": _vellum,
    "temple/machineryRoom/viewingRoom/table/book/clue": _vellum,
    "temple/machineryRoom/viewingRoom/table/computer": _computer_desk,
    # The jungle: each path its own.
    "temple/outside/platform": jungle_scene(190, seed=200, density=1.3, extra=_cliff),
    "temple/outside/vines": jungle_scene(210, seed=201, density=1.6, mist=0.15),
    "temple/outside/walkway1": jungle_scene(200, seed=202, extra=_boardwalk, light=470),
    "temple/outside/walkway2": jungle_scene(190, sky=((0.55, 0.66, 0.62), (0.85, 0.78, 0.55)), seed=203,
                                            extra=_stumps, light=260),
    "temple/outside/walkway2/treeStump": jungle_scene(180, seed=204, density=0.8, extra=_clearing),
    "temple/outside/walkway2/treeStump/stump": _mud_ground,
    "temple/outside/walkway3": jungle_scene(205, seed=205, extra=_river),
    "temple/outside/walkway3/cabin": jungle_scene(200, sky=((0.50, 0.60, 0.55), (0.75, 0.72, 0.55)), seed=206,
                                                 extra=_clearing),
    "temple/outside/walkway3/cabin/insideCabin": _cabin_inside,
    "temple/outside/walkway3/cabin/insideCabin/puzzle": _cabin_panel,
    "temple/outside/walkway3/cabin/lights": _cabin_panel,
    "temple/outside/walkway3/gadget": _gadget_hands,
    "temple/outside/woodenSteps": jungle_scene(200, seed=207, density=1.2, extra=_steps_up, light=520),
    "temple/outside/camping": jungle_scene(200, sky=((0.85, 0.55, 0.35), (0.95, 0.80, 0.55)), seed=208,
                                           extra=_clearing),
    "temple/outside/camping/bunting": jungle_scene(185, sky=((0.80, 0.50, 0.32), (0.95, 0.78, 0.52)), seed=209,
                                                   density=0.7, extra=_clearing),
    "temple/outside/camping/tent": _tent_canvas,
    "temple/outside/camping/tent/book": _book_spread,
    "temple/outside/entrance": jungle_scene(190, seed=210, density=1.4, extra=_cliff),
    # The island.
    "island/house/livingRoom": house_room((0.62, 0.55, 0.40), WOOD, pattern="dots", seed=220, back=(0.16, 0.16, 0.84, 0.72),
                                         extra=_living),
    "island/house/kitchen": house_room((0.78, 0.80, 0.74), (0.55, 0.52, 0.48), stripes=False, seed=221,
                                       back=(0.18, 0.16, 0.82, 0.72), extra=_kitchen, light=(0.95, 0.97, 1.0)),
    "island/house/corridor": house_room((0.42, 0.46, 0.38), WOOD, seed=222, back=(0.18, 0.16, 0.82, 0.70),
                                        extra=_corridor),
    "island/house/corridor/cat": _cat_closeup,
    "island/house/corridor/bowls": _bowls_closeup,
    "island/house/corridor/bookcase": _bookcase_shelf,
    "island/house/corridor/laserDoor": house_room((0.34, 0.36, 0.34), (0.30, 0.22, 0.16), seed=223,
                                                  extra=_laser_end, dark=0.25),
    "island/house/corridor/laserDoor/lasersOff": house_room((0.34, 0.36, 0.34), (0.30, 0.22, 0.16), seed=223,
                                                            dark=0.25),
    "island/house/corridor/stairs": house_room((0.30, 0.28, 0.26), (0.25, 0.20, 0.16), stripes=False, seed=224,
                                               extra=_stairwell),
    "island/house/bedroom": house_room((0.38, 0.42, 0.55), WOOD, pattern="dots", seed=225, extra=_bedroom,
                                       light=(0.85, 0.85, 1.0)),
    "island/house/bedroom/fishTank": _tank_closeup,
    "island/house/livingRoom/writingDesk": house_room((0.62, 0.55, 0.40), WOOD, pattern="dots", seed=226,
                                                      back=(0.05, 0.0, 0.95, 0.62)),
    "island/house/livingRoom/writingDesk/open": _drawer_inside,
    "island/house/livingRoom/writingDesk/open/clue": _desk_top,
    "island/house/kitchen/mugs": _kitchen_counter,
    "island/house/kitchen/cupboard": _cupboard_front,
    "island/house/kitchen/cupboard/open": _cupboard_inside,
    "island/house/kitchen/cupboard/puzzle": _switch_panel,
    "island/underground": lab_room(STEEL_DARK, 230, _underground),
    "island/underground/reception": lab_room((0.55, 0.57, 0.60), 231, _reception, (0.95, 0.97, 1.0)),
}
