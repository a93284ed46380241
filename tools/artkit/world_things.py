"""The temple's and the island's things, and a stage painter that draws a whole stage from its
stage.cfg: a scene for the setting (jungle, temple stone, close-up stone, wood, tent, island
house, underground), each prop drawn as the thing its id and name say, its clue written on it,
and under every hotspot nobody else draws an object of its own.

    from artkit.world_things import world_art
    ART = world_art(__file__, "temple", draw={"images/x.png": my_drawing})

`draw` overrides the guess for any image; `scene` adds a painter run on the background after the
setting (ctx, w, h, stage)."""

import json
import re
from pathlib import Path

from .core import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .render import StageInfo, image_sizes

SAND = (0.70, 0.58, 0.40)
SANDSTONE = (0.62, 0.50, 0.34)
STONE_DARK = (0.30, 0.25, 0.20)
MOSS = (0.22, 0.40, 0.18)
LEAF = (0.16, 0.36, 0.16)
CLOTH = (0.62, 0.48, 0.28)
WALLPAPER = (0.55, 0.50, 0.42)
SEA = (0.10, 0.34, 0.50)

SETTINGS = {
    # name: (wall, floor, light)
    "temple": (SANDSTONE, darker(SANDSTONE, 0.3), AMBER),
    "house": (WALLPAPER, WOOD, (1.0, 0.88, 0.65)),
    "lab": (STEEL_DARK, (0.20, 0.22, 0.24), (0.6, 0.8, 1.0)),
}


def stone_blocks(ctx, x, y, w, h, colour=SANDSTONE, block=(46, 22), seed=40):
    """Dressed stone coursing, each block its own shade."""
    bricks(ctx, x, y, w, h, colour, block, darker(colour, 0.45), seed=seed)
    noise(ctx, x, y, w, h, seed + 1, int(w * h / 120), BLACK, 0.07)


def glyphs(ctx, x, y, w, h, seed=41, colour=STONE_DARK, rows=2):
    """Rows of carved pictographs (eyes, birds, waves, suns) without words."""
    r = rng(seed)
    size = min(h / rows * 0.7, 18)
    cols = max(1, int(w / (size * 1.4)))
    ctx.set_line_width(max(1.0, size * 0.12))
    ctx.set_source_rgba(*colour, 0.85)
    for row in range(rows):
        cy = y + (row + 0.5) * h / rows
        for col in range(cols):
            cx = x + (col + 0.5) * w / cols
            kind = (int(r.random() * 5) % 5)
            s = size / 2
            if kind == 0:
                ellipse(ctx, cx, cy, s, s * 0.55)
                ctx.stroke()
                circle(ctx, cx, cy, s * 0.2)
                ctx.fill()
            elif kind == 1:
                ctx.move_to(cx - s, cy)
                ctx.curve_to(cx - s / 2, cy - s, cx, cy - s / 2, cx, cy)
                ctx.curve_to(cx, cy - s / 2, cx + s / 2, cy - s, cx + s, cy)
                ctx.stroke()
            elif kind == 2:
                for k in range(3):
                    ctx.move_to(cx - s, cy - s / 2 + k * s / 2)
                    ctx.curve_to(cx - s / 2, cy - s + k * s / 2, cx + s / 2, cy + k * s / 2 - s / 2, cx + s,
                                 cy - s / 2 + k * s / 2)
                ctx.stroke()
            elif kind == 3:
                circle(ctx, cx, cy, s * 0.45)
                ctx.stroke()
                for a in range(8):
                    import math
                    t = a * math.pi / 4
                    ctx.move_to(cx + math.cos(t) * s * 0.6, cy + math.sin(t) * s * 0.6)
                    ctx.line_to(cx + math.cos(t) * s, cy + math.sin(t) * s)
                ctx.stroke()
            else:
                ctx.move_to(cx, cy - s)
                ctx.line_to(cx, cy + s)
                ctx.move_to(cx - s * 0.6, cy - s * 0.3)
                ctx.line_to(cx + s * 0.6, cy - s * 0.3)
                ctx.stroke()


def carved_text(ctx, s, x, y, w, h, size=None, colour=None, font=SERIF):
    """Words cut into stone: a dark groove with a lit lower lip, wrapped into the box."""
    colour = colour or (0.16, 0.12, 0.08)
    size = size or max(8, min(h * 0.55, 22))
    with saved(ctx):
        ctx.translate(0.6, 0.8)
        text_block(ctx, s, x, y, w, h, size, (1, 0.92, 0.75), font=font, bold=True)
    text_block(ctx, s, x, y, w, h, size, colour, font=font, bold=True)


def mushroom(ctx, cx, base, size, colour=(0.75, 0.22, 0.16)):
    ctx.rectangle(cx - size * 0.16, base - size * 0.55, size * 0.32, size * 0.55)
    body(ctx, PARCHMENT, cx - size * 0.16, base - size * 0.55, size * 0.32, size * 0.55, 0.8)
    ctx.move_to(cx - size * 0.5, base - size * 0.5)
    ctx.curve_to(cx - size * 0.5, base - size * 1.1, cx + size * 0.5, base - size * 1.1, cx + size * 0.5,
                 base - size * 0.5)
    ctx.close_path()
    body(ctx, colour, cx - size / 2, base - size, size, size / 2, 0.8)
    for dx in (-0.2, 0.15):
        circle(ctx, cx + dx * size, base - size * 0.72, size * 0.07)
        fill(ctx, PARCHMENT)


def vine_strand(ctx, x, y, length, seed=42, colour=LEAF):
    r = rng(seed)
    ctx.move_to(x, y)
    px = x
    for k in range(1, 9):
        px = x + r.uniform(-6, 6)
        ctx.line_to(px, y + length * k / 8)
    ctx.set_source_rgb(*darker(colour, 0.3))
    ctx.set_line_width(2.2)
    ctx.stroke()
    for k in range(10):
        ly = y + length * (k + 0.5) / 10
        lx = x + r.uniform(-6, 6)
        ellipse(ctx, lx + (5 if k % 2 else -5), ly, 6, 3)
        fill(ctx, mix(colour, (0.3, 0.55, 0.2), r.random()))


def foliage(ctx, x, y, w, h, seed=43, colour=LEAF, count=None):
    r = rng(seed)
    for _ in range(count or int(w * h / 90) + 6):
        lx, ly = r.uniform(x, x + w), r.uniform(y, y + h)
        s = r.uniform(5, 14)
        ellipse(ctx, lx, ly, s, s * 0.5)
        fill(ctx, mix(darker(colour, 0.3), lighter(colour, 0.3), r.random()))


def jungle(ctx, w, h, seed=44, horizon=200):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, 0, horizon, [(0, (0.45, 0.62, 0.70)), (1, (0.80, 0.80, 0.62))]))
    r = rng(seed)
    for layer, tone in enumerate([(0.28, 0.42, 0.30), (0.18, 0.32, 0.18), (0.10, 0.22, 0.10)]):
        base = horizon - 40 + layer * 30
        for k in range(int(w / 30) + 2):
            tx = k * 30 + r.uniform(-10, 10)
            th = r.uniform(60, 140) - layer * 10
            ctx.rectangle(tx - 3, base - th, 6, th + 40)
            fill(ctx, darker(tone, 0.3))
            foliage(ctx, tx - 25, base - th - 25, 50, 45, seed + k * 7 + layer, tone, 14)
    ctx.rectangle(0, horizon + 20, w, h - horizon - 20)
    fill(ctx, linear(0, horizon + 20, 0, h, [(0, (0.36, 0.30, 0.18)), (1, (0.22, 0.18, 0.10))]))
    foliage(ctx, 0, horizon + 10, w, 24, seed + 99, (0.20, 0.38, 0.16), 80)
    noise(ctx, 0, horizon + 30, w, h - horizon - 30, seed + 5, 500, BLACK, 0.12)
    vignette(ctx, w, h, 0.45)


def beach(ctx, w, h, seed=45):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, 0, 180, [(0, (0.40, 0.62, 0.85)), (1, (0.85, 0.88, 0.90))]))
    ctx.rectangle(0, 170, w, 60)
    fill(ctx, linear(0, 170, 0, 230, [(0, darker(SEA, 0.2)), (1, SEA)]))
    r = rng(seed)
    for _ in range(40):
        x, y = r.uniform(0, w), r.uniform(175, 228)
        ctx.rectangle(x, y, r.uniform(8, 30), 1.2)
        fill(ctx, (1, 1, 1, 0.35))
    ctx.rectangle(0, 228, w, h - 228)
    fill(ctx, linear(0, 228, 0, h, [(0, (0.88, 0.80, 0.60)), (1, (0.72, 0.62, 0.42))]))
    for px in (90, 610):
        ctx.move_to(px, 300)
        ctx.curve_to(px + 10, 220, px + 20, 160, px + 35, 120)
        ctx.set_source_rgb(*WOOD_DARK)
        ctx.set_line_width(8)
        ctx.stroke()
        foliage(ctx, px - 20, 100, 110, 40, seed + px, LEAF, 30)
    vignette(ctx, w, h, 0.35)


def interior(ctx, w, h, setting, seed=46):
    wall, floor, light = SETTINGS[setting]
    bx = room(ctx, w, h, wall=wall, floor=floor, seed=seed)
    x, y, bw, bh = bx
    if setting == "temple":
        stone_blocks(ctx, x, y, bw, bh, wall, seed=seed)
        for tx in (x + 20, x + bw - 20):
            glow(ctx, tx, y + 40, 70, light, 0.35)
            ctx.rectangle(tx - 4, y + 34, 8, 16)
            body(ctx, STONE_DARK, tx - 4, y + 34, 8, 16, 0.8)
            lamp(ctx, tx, y + 30, 5, "lit", light, socket=False)
    elif setting == "house":
        for k in range(int(bw / 18) + 1):
            ctx.rectangle(x + k * 18, y, 8, bh)
            fill(ctx, (*lighter(wall, 0.08), 0.5))
        skirting(ctx, x, y + bh - 6, bw, 6, WOOD_DARK)
        glow(ctx, w / 2, y + 10, 200, light, 0.25)
    else:
        metal(ctx, x, y, bw, bh, wall, rivets=True)
        for k in range(3):
            lamp(ctx, x + bw * (k + 1) / 4, y + 8, 5, "lit", light, kind="cage", socket=False)
            light_cone(ctx, x + bw * (k + 1) / 4, y + 10, 10, 120, bh + 60, light, 0.12)
    vignette(ctx, w, h, 0.5)


def surface(ctx, w, h, setting, seed=47):
    """A close-up's surface: the stone, wood, cloth or steel the view looks at."""
    if setting in ("stone", "temple"):
        stone_blocks(ctx, 0, 0, w, h, SANDSTONE, (90, 40), seed)
    elif setting in ("wood", "house"):
        planks(ctx, 0, 0, w, h, WOOD, 24, seed=seed)
    elif setting == "cloth":
        ctx.rectangle(0, 0, w, h)
        fill(ctx, linear(0, 0, w, h, [(0, lighter(CLOTH, 0.1)), (1, darker(CLOTH, 0.3))]))
        for k in range(0, int(w), 40):
            ctx.move_to(k, 0)
            ctx.curve_to(k + 20, h / 3, k - 20, 2 * h / 3, k, h)
        ctx.set_source_rgba(0, 0, 0, 0.15)
        ctx.set_line_width(3)
        ctx.stroke()
    elif setting == "jungle":
        ctx.rectangle(0, 0, w, h)
        fill(ctx, linear(0, 0, 0, h, [(0, (0.30, 0.26, 0.16)), (1, (0.18, 0.14, 0.08))]))
        foliage(ctx, 0, 0, w, h, seed, MOSS, 220)
    else:
        metal(ctx, 0, 0, w, h, STEEL_DARK, rivets=True)
    vignette(ctx, w, h, 0.5)


# --- things ------------------------------------------------------------------------------------

DOORWAY = re.compile(r"door|exit|room|corridor|kitchen|bedroom|hall|catacomb|opening|island|temple|"
                     r"alcove|stairs|steps|path|walkway|reception|endroom|house|inside|cabin|vines$|"
                     r"twodoors|wayout|outside|entrance")


def words_of(prop):
    return (prop.get("id", "") + " " + prop.get("name", "")).lower().replace("|", "")


def arch(ctx, x, y, w, h, state="dark", stone=SANDSTONE, beyond=(0.04, 0.03, 0.02)):
    """A stone doorway: jambs and lintel around the dark (or lit) way through."""
    fw = max(4, w * 0.14)
    ctx.rectangle(x, y, w, h)
    body(ctx, stone, x, y, w, h, 1.2)
    ctx.move_to(x + fw, y + h)
    ctx.line_to(x + fw, y + fw + (w - 2 * fw) / 2)
    ctx.arc(x + w / 2, y + fw + (w - 2 * fw) / 2, (w - 2 * fw) / 2, 3.14159, 0)
    ctx.line_to(x + w - fw, y + h)
    ctx.close_path()
    inner = beyond if state == "dark" else (0.85, 0.75, 0.45)
    fill(ctx, linear(0, y, 0, y + h, [(0, inner), (1, lighter(inner, 0.12))]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    for k in range(1, 4):
        ctx.move_to(x, y + h * k / 4)
        ctx.line_to(x + fw, y + h * k / 4)
        ctx.move_to(x + w - fw, y + h * k / 4 + 6)
        ctx.line_to(x + w, y + h * k / 4 + 6)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.set_line_width(1)
    ctx.stroke()


def trail(ctx, x, y, w, h, seed=48):
    """A way through the undergrowth: a worn path between leaves."""
    polygon(ctx, [(x + w * 0.35, y + h * 0.2), (x + w * 0.65, y + h * 0.2), (x + w, y + h), (x, y + h)])
    fill(ctx, linear(0, y, 0, y + h, [(0, (0.30, 0.24, 0.14)), (1, (0.55, 0.45, 0.28))]))
    foliage(ctx, x - 8, y, w * 0.35, h * 0.8, seed, LEAF, 18)
    foliage(ctx, x + w * 0.7, y, w * 0.35, h * 0.8, seed + 1, LEAF, 18)
    arrow(ctx, x + w / 2, y + h * 0.8, x + w / 2, y + h * 0.35, 3, PARCHMENT)


def stone_slab(ctx, x, y, w, h, colour=SANDSTONE, words=None, seed=49, pictures=True):
    rounded(ctx, x + 1, y + 1, w - 2, h - 2, min(w, h) * 0.12)
    body(ctx, colour, x, y, w, h, 1.2)
    noise(ctx, x, y, w, h, seed, int(w * h / 60) + 5, BLACK, 0.08)
    if words:
        draw_clue(ctx, words, x + w * 0.06, y + h * 0.08, w * 0.88, h * 0.84)
    elif pictures:
        glyphs(ctx, x + w * 0.1, y + h * 0.15, w * 0.8, h * 0.7, seed, rows=max(1, int(h / 40)))


def draw_clue(ctx, words, x, y, w, h):
    m = re.fullmatch(r"(\d+) mushrooms?", words.strip())
    if m:
        n = int(m.group(1))
        size = min(h * 0.8, w / (n + 0.5))
        for k in range(n):
            mushroom(ctx, x + w * (k + 0.5) / n, y + h * 0.9, size)
        return
    carved_text(ctx, words, x, y, w, h)


def weight(ctx, x, y, w, h, colour=BRASS, mark=None):
    polygon(ctx, [(x + w * 0.2, y + h * 0.25), (x + w * 0.8, y + h * 0.25), (x + w * 0.95, y + h * 0.95),
                  (x + w * 0.05, y + h * 0.95)])
    body(ctx, colour, x, y, w, h, 1.2)
    ctx.arc(x + w / 2, y + h * 0.22, w * 0.16, 3.14159, 0)
    ctx.set_source_rgb(*darker(colour, 0.4))
    ctx.set_line_width(max(1.5, w * 0.06))
    ctx.stroke()
    if mark:
        text(ctx, mark, x + w / 2, y + h * 0.78, h * 0.35, NIGHT, SERIF, True)


def sack(ctx, x, y, w, h, colour=(0.62, 0.52, 0.34), empty=False):
    top = y + (h * 0.55 if empty else h * 0.15)
    ctx.move_to(x + w * 0.3, top)
    ctx.curve_to(x - w * 0.05, y + h * 0.5, x, y + h, x + w / 2, y + h)
    ctx.curve_to(x + w, y + h, x + w * 1.05, y + h * 0.5, x + w * 0.7, top)
    ctx.close_path()
    body(ctx, colour, x, y, w, h, 1.2)
    ctx.move_to(x + w * 0.3, top + 3)
    ctx.line_to(x + w * 0.7, top + 3)
    ctx.set_source_rgb(*darker(colour, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()


def curtain(ctx, x, y, w, h, colour=(0.55, 0.14, 0.16)):
    ctx.rectangle(x, y, w, h)
    fill(ctx, colour)
    folds = max(2, int(w / 10))
    for k in range(folds):
        fx = x + w * k / folds
        ctx.rectangle(fx, y, w / folds, h)
        fill(ctx, linear(fx, 0, fx + w / folds, 0, [(0, lighter(colour, 0.2)), (1, darker(colour, 0.35))]))
    ctx.rectangle(x, y, w, h)
    outline(ctx, 1)
    ctx.new_path()


def wheel(ctx, cx, cy, r, colour=SANDSTONE):
    circle(ctx, cx, cy, r)
    body(ctx, colour, cx - r, cy - r, 2 * r, 2 * r, 1.4)
    circle(ctx, cx, cy, r * 0.72)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.set_line_width(2)
    ctx.stroke()
    import math
    for k in range(8):
        t = k * math.pi / 4
        ctx.move_to(cx + math.cos(t) * r * 0.25, cy + math.sin(t) * r * 0.25)
        ctx.line_to(cx + math.cos(t) * r * 0.72, cy + math.sin(t) * r * 0.72)
    ctx.stroke()
    circle(ctx, cx, cy, r * 0.22)
    body(ctx, darker(colour, 0.3), cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44, 1)


def lever(ctx, x, y, w, h, state="up", colour=STEEL):
    ctx.rectangle(x + w * 0.1, y + h * 0.6, w * 0.8, h * 0.4)
    body(ctx, STEEL_DARK, x, y + h * 0.6, w, h * 0.4, 1)
    tip = (x + w * 0.85, y + h * 0.1) if state == "up" else (x + w * 0.85, y + h * 0.55)
    ctx.move_to(x + w * 0.3, y + h * 0.75)
    ctx.line_to(*tip)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(max(2, h * 0.12))
    ctx.stroke()
    circle(ctx, tip[0], tip[1], max(2.5, h * 0.14))
    body(ctx, RED, tip[0] - 3, tip[1] - 3, 6, 6, 0.8)


def toggle(ctx, x, y, w, h, state="down", plate=(0.88, 0.86, 0.80)):
    rounded(ctx, x + w * 0.15, y + h * 0.1, w * 0.7, h * 0.8, 4)
    body(ctx, plate, x, y, w, h, 1)
    rounded(ctx, x + w * 0.38, y + h * 0.3, w * 0.24, h * 0.4, 3)
    fill(ctx, (0.2, 0.2, 0.2))
    ty = y + h * 0.26 if state == "up" else y + h * 0.54
    rounded(ctx, x + w * 0.33, ty, w * 0.34, h * 0.2, 3)
    body(ctx, lighter(plate, 0.1), x + w * 0.33, ty, w * 0.34, h * 0.2, 1)


def typewriter_key(ctx, x, y, w, h, label=None, pressed=False):
    cx, cy = x + w / 2, y + h / 2 + (2 if pressed else 0)
    if w > h * 2:
        rounded(ctx, x + 2, y + 3, w - 4, h - 6, h / 3)
        body(ctx, (0.15, 0.15, 0.16), x, y, w, h, 1)
        return
    circle(ctx, cx, cy, min(w, h) * 0.42)
    body(ctx, (0.15, 0.15, 0.16), x, y, w, h, 1.2)
    circle(ctx, cx, cy, min(w, h) * 0.32)
    fill(ctx, PARCHMENT)
    if label:
        text(ctx, label, cx, cy + h * 0.12, h * 0.42, NIGHT, MONO, True)


def typewriter_machine(ctx, x, y, w, h):
    """A typewriter on its desk seen from across the room: body, platen, a sheet, rows of keys."""
    rounded(ctx, x + w * 0.08, y + h * 0.35, w * 0.84, h * 0.6, 5)
    body(ctx, (0.18, 0.20, 0.22), x, y + h * 0.35, w, h * 0.6, 1.2)
    rounded(ctx, x + w * 0.02, y + h * 0.28, w * 0.96, h * 0.12, 3)
    body(ctx, (0.10, 0.10, 0.11), x, y + h * 0.28, w, h * 0.12, 1)
    ctx.rectangle(x + w * 0.3, y + h * 0.02, w * 0.4, h * 0.3)
    body(ctx, PAPER, x + w * 0.3, y + h * 0.02, w * 0.4, h * 0.3, 0.8)
    for row in range(3):
        for k in range(7 - row):
            circle(ctx, x + w * (0.2 + row * 0.04 + k * 0.1), y + h * (0.55 + row * 0.12), min(w, h) * 0.035)
            fill(ctx, PARCHMENT)


def thing(ctx, prop, x, y, w, h, setting="temple", frame=None, frames=1, state=None, clue=None):
    """Draws the prop as the thing its words say, in the box; frame/state pick its look."""
    wd = words_of(prop)
    pid = prop.get("id", "")
    clue = clue if clue is not None else prop.get("clue")
    t = (frame - 1) / max(1, frames - 1) if frame else 0.0
    stone = SANDSTONE if setting in ("temple", "stone", "jungle") else WOOD
    if pid == "track":
        # The door's four slider channels, their legend cut along the foot where no slider goes.
        stone_slab(ctx, x, y, w, h, stone, pictures=False)
        for k in range(4):
            gx = x + w * (0.154 + k * 0.2308)
            rounded(ctx, gx - w * 0.05, y + h * 0.08, w * 0.1, h * 0.82, w * 0.04)
            fill(ctx, linear(0, y, 0, y + h, [(0, (0.22, 0.17, 0.11)), (1, (0.36, 0.29, 0.2))]), preserve=True)
            outline(ctx, 0.8)
            ctx.new_path()
        if clue:
            carved_text(ctx, clue, x + w * 0.05, y + h * 0.905, w * 0.9, h * 0.09, size=h * 0.075)
        return
    if clue and re.fullmatch(r"clue|carvings?|markings|symbol|mosaic|hieroglyphs|writing|note|paper|page|"
                             r"mirror|track|diary|bookclue|dots", pid.lower()):
        if re.search(r"paper|note|page|book|diary|clue", pid.lower()) and setting in ("house", "wood", "cloth", "lab"):
            paper(ctx, x + 2, y + 2, w - 4, h - 4, clue)
        elif pid == "mirror":
            thing(ctx, dict(prop, clue=None), x, y, w, h, setting, frame, frames, state, "")
            carved_text(ctx, clue, x + 4, y + 2, w - 8, h - 4, colour=NIGHT)
        else:
            stone_slab(ctx, x, y, w, h, stone if stone != WOOD else PARCHMENT, clue)
        return
    if pid.lower() == "keycap":
        # A typewriter key wears its letter on its cap.
        typewriter_key(ctx, x, y, w, h, clue or None)
        return
    if clue and not re.search(r"switchlabel|writing", pid.lower()):
        thing(ctx, dict(prop, clue=None), x, y, w, h, setting, frame, frames, state, "")
        # A word scratched or chalked on the thing itself, on a tag a player can read.
        th = max(10, min(h * 0.3, 18))
        tw = min(w, max(th * 3, len(clue) * th * 0.55))
        ty = y + h - th - 1
        rounded(ctx, x + (w - tw) / 2, ty, tw, th, 2)
        body(ctx, PAPER, x + (w - tw) / 2, ty, tw, th, 0.8)
        text(ctx, clue, x + w / 2, ty + th * 0.75, th * 0.7, INK, SANS, True, max_width=tw - 2)
        return
    if pid.lower() == "typewriter":
        typewriter_machine(ctx, x, y, w, h)
    elif pid == "endCutscene":
        # The way out of the room under the house: a steel frame open onto daylight.
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 3)
        body(ctx, STEEL_DARK, x, y, w, h, 1.2)
        ctx.rectangle(x + w * 0.3, y + h * 0.08, w * 0.4, h * 0.92)
        fill(ctx, linear(0, y, 0, y + h, [(0, (1.0, 0.97, 0.85)), (1, (1.0, 0.85, 0.55))]))
        glow(ctx, x + w / 2, y + h * 0.6, w * 0.45, (1.0, 0.92, 0.7), 0.5)
        for side in (0, 1):
            lx = x + w * (0.12 if side == 0 else 0.7)
            ctx.rectangle(lx, y + h * 0.08, w * 0.18, h * 0.92)
            body(ctx, STEEL, lx, y + h * 0.08, w * 0.18, h * 0.92, 1)
    elif "curtain" in wd:
        curtain(ctx, x, y, w, h)
    elif "lasers" in pid:
        for k in range(6):
            ctx.move_to(x, y + h * (k + 0.5) / 6)
            ctx.line_to(x + w, y + h * (k + 0.5) / 6)
        ctx.set_source_rgba(1, 0.1, 0.1, 0.9)
        ctx.set_line_width(2)
        ctx.stroke()
    elif pid in ("lever", "lever1", "lever2"):
        lever(ctx, x, y, w, h, "up" if pid != "lever2" else "down")
    elif "switch" in pid.lower() and "label" not in pid.lower():
        if setting == "temple":
            lever(ctx, x, y, w, h, "up")
        else:
            toggle(ctx, x, y, w, h, state or "down")
    elif "switchlabel" in pid.lower():
        toggle(ctx, x, y, w, h, "down")
        if clue:
            ctx.rectangle(x + w * 0.2, y + h * 0.82, w * 0.6, h * 0.16)
            body(ctx, PAPER, x + w * 0.2, y + h * 0.82, w * 0.6, h * 0.16, 0.8)
            text(ctx, clue, x + w / 2, y + h * 0.95, h * 0.13, INK, SANS, True)
    elif pid == "keycap" or (pid == "key" and setting == "house" and w < 160 and "|key|" not in prop.get("name", "").lower()):
        typewriter_key(ctx, x, y, w, h)
    elif pid in ("key", "keyinserted"):
        key(ctx, x + w * 0.1, y + h / 2, w * 0.8, 0)
    elif "light" in pid and "lights" not in pid and pid != "lightoff":
        lit = state in ("on", "lit", "1") or "green" in pid
        colour = GREEN if "green" in pid else AMBER
        if setting == "temple" and pid in ("lightleft", "lightright"):
            ctx.rectangle(x + w * 0.3, y + h * 0.4, w * 0.4, h * 0.6)
            body(ctx, STONE_DARK, x + w * 0.3, y + h * 0.4, w * 0.4, h * 0.6, 1)
            glow(ctx, x + w / 2, y + h * 0.3, w, AMBER, 0.6)
            lamp(ctx, x + w / 2, y + h * 0.3, w * 0.18, "lit", AMBER, socket=False)
        else:
            lamp(ctx, x + w / 2, y + h / 2, min(w, h) * 0.36, "lit" if lit else "dark", colour, kind="indicator")
    elif "slider" in pid:
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 4)
        body(ctx, lighter(stone, 0.1), x, y, w, h, 1.2)
        ctx.move_to(x + w * 0.35, y + h * 0.3)
        ctx.line_to(x + w * 0.35, y + h * 0.7)
        ctx.move_to(x + w * 0.65, y + h * 0.3)
        ctx.line_to(x + w * 0.65, y + h * 0.7)
        ctx.set_source_rgba(0, 0, 0, 0.4)
        ctx.set_line_width(2)
        ctx.stroke()
    elif "weight" in pid:
        weight(ctx, x, y, w, h, mark=clue)
    elif "sandbag" in pid or "sack" in wd:
        sack(ctx, x, y, w, h, empty="empty" in wd)
    elif pid in ("sand",):
        ellipse(ctx, x + w / 2, y + h * 0.6, w / 2, h * 0.4)
        fill(ctx, radial(x + w / 2, y + h * 0.5, w / 2, [(0, SAND), (1, (*darker(SAND, 0.2), 0.0))]))
    elif pid == "sandremoved":
        ctx.rectangle(x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.5)
        body(ctx, STEEL_DARK, x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.5, 1)
    elif "wheel" in pid and "room" not in pid:
        if "missing" in pid or "back" in pid:
            circle(ctx, x + w / 2, y + h / 2, min(w, h) * 0.46)
            fill(ctx, (0.08, 0.06, 0.04, 0.7))
            circle(ctx, x + w / 2, y + h / 2, min(w, h) * 0.08)
            body(ctx, STEEL, x + w / 2 - 6, y + h / 2 - 6, 12, 12, 1)
        else:
            with saved(ctx):
                ctx.translate(x + w / 2, y + h / 2)
                ctx.rotate(t * 3.14159)
                wheel(ctx, 0, 0, min(w, h) * 0.46)
    elif "ring" in pid:
        wheel(ctx, x + w / 2, y + h / 2, min(w, h) * 0.46)
    elif "pillar" in pid and setting != "stone-flat":
        raise_by = t * h * 0.4
        ctx.rectangle(x + w * 0.15, y + raise_by, w * 0.7, h - raise_by)
        body(ctx, stone, x + w * 0.15, y + raise_by, w * 0.7, h - raise_by, 1.2, vertical=False)
        for k in range(1, 4):
            ctx.move_to(x + w * (0.15 + 0.7 * k / 4), y + raise_by + 4)
            ctx.line_to(x + w * (0.15 + 0.7 * k / 4), y + h - 4)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.set_line_width(1.5)
        ctx.stroke()
        if frame:
            text(ctx, str(frame), x + w / 2, y + raise_by + h * 0.25, min(w, h) * 0.22, STONE_DARK, SERIF, True)
    elif "statue" in pid:
        ctx.rectangle(x + w * 0.2, y + h * 0.8, w * 0.6, h * 0.2)
        body(ctx, STONE_DARK, x, y + h * 0.8, w, h * 0.2, 1)
        up = t * h * 0.2
        ellipse(ctx, x + w / 2, y + h * 0.2 - up + h * 0.1, w * 0.18, h * 0.11)
        body(ctx, stone, x, y, w, h, 1)
        polygon(ctx, [(x + w * 0.3, y + h * 0.8 - up * 0), (x + w * 0.35, y + h * 0.35 - up),
                      (x + w * 0.65, y + h * 0.35 - up), (x + w * 0.7, y + h * 0.8)])
        body(ctx, stone, x, y + h * 0.3, w, h * 0.5, 1)
    elif "plate" in pid:
        stone_slab(ctx, x, y, w, h, lighter(stone, 0.15) if setting != "lab" else STEEL, None, pictures=False)
        glyphs(ctx, x + w * 0.2, y + h * 0.2, w * 0.6, h * 0.6, _seed(pid) % 50 + 60, rows=1)
    elif "stone" == pid and setting == "temple" and w <= 50:
        rounded(ctx, x + 1, y + 1, w - 2, h - 2, 3)
        body(ctx, lighter(SANDSTONE, 0.1), x, y, w, h, 1)
    elif "cell" in pid or "tile" in pid or "socket" in pid:
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 3)
        body(ctx, lighter(stone, 0.08) if "socket" not in pid else darker(stone, 0.4), x, y, w, h, 1)
    elif "hatch" in pid:
        open_ = "open" in pid or t > 0.5 or "lower" in pid
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 3)
        body(ctx, STEEL_DARK if setting != "temple" else darker(stone, 0.2), x, y, w, h, 1.2)
        if open_ or frame:
            d = t if frame else 1.0
            rounded(ctx, x + w * 0.1, y + h * 0.1, w * 0.8 * max(d, 0.05), h * 0.8, 2)
            fill(ctx, (0.02, 0.02, 0.03))
        else:
            ctx.move_to(x + w / 2, y + 4)
            ctx.line_to(x + w / 2, y + h - 4)
            ctx.set_source_rgba(0, 0, 0, 0.5)
            ctx.set_line_width(1.5)
            ctx.stroke()
            circle(ctx, x + w / 2, y + h / 2, min(w, h) * 0.1)
            body(ctx, STEEL, x + w / 2 - 4, y + h / 2 - 4, 8, 8, 1)
    elif re.search(r"car(raise|falling)?$", pid):
        car(ctx, x + 1, y + h * 0.2, w - 2, h * 0.6, state="dark")
    elif "vine" in pid and not pid.startswith("vines"):
        vine_strand(ctx, x + w / 2, y, h, _seed(pid) % 100)
    elif pid == "vines":
        for k in range(6):
            vine_strand(ctx, x + w * (k + 0.5) / 6, y, h * (0.7 + 0.3 * ((k * 7) % 3) / 2), 50 + k)
    elif "ladder" in wd and "area" not in pid:
        vertical = h > w
        if vertical:
            for sx in (x + w * 0.2, x + w * 0.8):
                ctx.rectangle(sx - 3, y, 6, h)
                body(ctx, WOOD, sx - 3, y, 6, h, 1)
            for k in range(int(h / 16)):
                ctx.rectangle(x + w * 0.2, y + 8 + k * 16, w * 0.6, 4)
                body(ctx, WOOD_DARK, x, y + 8 + k * 16, w, 4, 0.8)
        else:
            for sy in (y + h * 0.25, y + h * 0.75):
                ctx.rectangle(x, sy - 3, w, 6)
                body(ctx, WOOD, x, sy - 3, w, 6, 1)
            for k in range(int(w / 16)):
                ctx.rectangle(x + 8 + k * 16, y + h * 0.25, 4, h * 0.5)
                body(ctx, WOOD_DARK, x + 8 + k * 16, y, 4, h, 0.8)
    elif "rocks" in pid:
        r = rng(51)
        for _ in range(9):
            rx, ry = r.uniform(x + w * 0.2, x + w * 0.8), r.uniform(y + h * 0.3, y + h * 0.75)
            s = r.uniform(w * 0.12, w * 0.22)
            ellipse(ctx, rx, ry, s, s * 0.7)
            body(ctx, mix(STONE_DARK, SANDSTONE, r.random()), rx - s, ry - s, 2 * s, 2 * s, 1)
    elif "shrub" in pid or "plant" in pid:
        if setting == "house":
            plant(ctx, x + w / 2, y + h, min(w, h) * (0.9 - t * 0.3))
        else:
            foliage(ctx, x, y, w, h, 52, LEAF, 40)
    elif "fire" in pid or "brazier" in pid or pid == "bunting" and "camp" in wd:
        if "brazier" in pid:
            polygon(ctx, [(x + w * 0.1, y + h * 0.5), (x + w * 0.9, y + h * 0.5), (x + w * 0.7, y + h),
                          (x + w * 0.3, y + h)])
            body(ctx, BRASS, x, y + h / 2, w, h / 2, 1)
        else:
            for k in range(5):
                ctx.move_to(x + w * 0.2 + k * w * 0.15, y + h)
                ctx.line_to(x + w * 0.35 + k * w * 0.08, y + h * 0.7)
            ctx.set_source_rgb(*WOOD_DARK)
            ctx.set_line_width(4)
            ctx.stroke()
        glow(ctx, x + w / 2, y + h * 0.5, w * 0.6, AMBER, 0.6)
        steam(ctx, x + w / 2, y + h * 0.35, w * 0.35, h * 0.5, alpha=0.0)
        ellipse(ctx, x + w / 2, y + h * 0.55, w * 0.18, h * 0.3)
        fill(ctx, radial(x + w / 2, y + h * 0.65, w * 0.25, [(0, YELLOW), (0.6, AMBER), (1, (*RED, 0.2))]))
    elif "bunting" in pid:
        ctx.move_to(x, y + 4)
        ctx.curve_to(x + w / 3, y + h * 0.5, x + 2 * w / 3, y + h * 0.5, x + w, y + 4)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1)
        ctx.stroke()
        n = int(w / 24)
        for k in range(n):
            fx = x + w * (k + 0.5) / n
            fy = y + 4 + (h * 0.35) * (1 - (2 * (k + 0.5) / n - 1) ** 2)
            polygon(ctx, [(fx - 8, fy), (fx + 8, fy), (fx, fy + h * 0.5)])
            body(ctx, [RED, YELLOW, BLUE, GREEN][k % 4], fx - 8, fy, 16, h * 0.5, 0.8)
    elif "tent" in pid:
        polygon(ctx, [(x + w / 2, y + 4), (x + w - 2, y + h - 2), (x + 2, y + h - 2)])
        body(ctx, (0.30, 0.45, 0.32), x, y, w, h, 1.2)
        polygon(ctx, [(x + w / 2, y + h * 0.3), (x + w * 0.62, y + h - 2), (x + w * 0.38, y + h - 2)])
        fill(ctx, (0.04, 0.05, 0.04))
    elif "spear" in pid or "staff" in pid or "knife" in pid or "brush" in pid:
        long_ = w > h
        with saved(ctx):
            if not long_:
                ctx.translate(x + w, y)
                ctx.rotate(3.14159 / 2)
                x, y, w, h = 0, 0, h, w
            ctx.rectangle(x + w * 0.05, y + h * 0.4, w * 0.75, h * 0.2)
            body(ctx, WOOD if "knife" not in pid else (0.15, 0.15, 0.16), x, y + h * 0.4, w * 0.75, h * 0.2, 1)
            if "brush" in pid:
                rounded(ctx, x + w * 0.72, y + h * 0.1, w * 0.25, h * 0.8, 3)
                body(ctx, (0.85, 0.75, 0.5), x + w * 0.72, y, w * 0.25, h, 1)
            else:
                polygon(ctx, [(x + w * 0.78, y + h * 0.25), (x + w * 0.98, y + h / 2), (x + w * 0.78, y + h * 0.75)])
                body(ctx, STEEL if "staff" not in pid else BRASS, x + w * 0.78, y, w * 0.2, h, 1)
    elif "goggles" in pid:
        for gx in (0.3, 0.7):
            circle(ctx, x + w * gx, y + h / 2, min(w * 0.2, h * 0.45))
            body(ctx, GLASS, x, y, w, h, 1.2)
    elif "webs" in pid:
        import math
        cx, cy = x + w / 2, y + h / 2
        ctx.set_source_rgba(0.9, 0.9, 0.9, 0.55)
        ctx.set_line_width(0.8)
        for k in range(10):
            a = k * math.pi / 5
            ctx.move_to(cx, cy)
            ctx.line_to(cx + math.cos(a) * w / 2, cy + math.sin(a) * h / 2)
        for ring in range(1, 5):
            for k in range(11):
                a = k * math.pi / 5
                px, py = cx + math.cos(a) * w / 2 * ring / 5, cy + math.sin(a) * h / 2 * ring / 5
                ctx.line_to(px, py) if k else ctx.move_to(px, py)
        ctx.stroke()
    elif "fish" in pid and "tank" not in pid.lower() and "food" not in pid:
        ellipse(ctx, x + w * 0.45, y + h / 2, w * 0.35, h * 0.38)
        body(ctx, (0.95, 0.55, 0.15) if "swim" in pid else (0.55, 0.62, 0.68), x, y, w, h, 1)
        polygon(ctx, [(x + w * 0.78, y + h / 2), (x + w * 0.98, y + h * 0.15), (x + w * 0.98, y + h * 0.85)])
        body(ctx, (0.95, 0.45, 0.1) if "swim" in pid else (0.45, 0.5, 0.55), x, y, w, h, 1)
        circle(ctx, x + w * 0.25, y + h * 0.42, h * 0.08)
        fill(ctx, NIGHT)
    elif "tank" in pid.lower():
        rounded(ctx, x + 3, y + 3, w - 6, h - 6, 4)
        fill(ctx, linear(0, y, 0, y + h, [(0, (0.45, 0.70, 0.80), 0.8), (1, (0.10, 0.30, 0.40), 0.9)]),
             preserve=True)
        outline(ctx, 2)
        ctx.new_path()
        ctx.rectangle(x, y + h - 10, w, 10)
        body(ctx, WOOD_DARK, x, y + h - 10, w, 10, 1)
        plant(ctx, x + w * 0.8, y + h - 10, h * 0.35, pot=(0.6, 0.55, 0.4))
        if pid.lower() == "fishtank":
            # Seen from the room, the tank shows its fish.
            fx, fy, fs = x + w * 0.4, y + h * 0.45, min(w, h) * 0.16
            ellipse(ctx, fx, fy, fs, fs * 0.6)
            fill(ctx, (0.95, 0.55, 0.15))
            polygon(ctx, [(fx + fs * 0.8, fy), (fx + fs * 1.5, fy - fs * 0.5), (fx + fs * 1.5, fy + fs * 0.5)])
            fill(ctx, (0.95, 0.45, 0.1))
            ctx.rectangle(x + w * 0.1, y + h - 18, w * 0.8, 6)
            fill(ctx, (0.85, 0.78, 0.55))
    elif "bowl" in pid.lower() and pid != "bowls":
        ctx.move_to(x + 2, y + h * 0.35)
        ctx.curve_to(x + w * 0.1, y + h, x + w * 0.9, y + h, x + w - 2, y + h * 0.35)
        ctx.close_path()
        body(ctx, BLUE if "water" in pid else RED, x, y, w, h, 1.2)
        ellipse(ctx, x + w / 2, y + h * 0.35, w / 2 - 2, h * 0.14)
        fill(ctx, WATER if "water" in pid else (0.6, 0.45, 0.3))
    elif pid == "bowls":
        for k, c in enumerate((RED, BLUE)):
            ellipse(ctx, x + w * (0.27 + 0.46 * k), y + h * 0.6, w * 0.22, h * 0.35)
            body(ctx, c, x, y, w, h, 1)
    elif "catbed" in pid.lower() or pid == "catBed":
        ellipse(ctx, x + w / 2, y + h * 0.6, w / 2 - 1, h * 0.4)
        body(ctx, (0.55, 0.30, 0.35), x, y, w, h, 1.2)
    elif pid in ("cat", "breathing"):
        s = 1 + 0.04 * t
        ellipse(ctx, x + w * 0.45, y + h * 0.62, w * 0.38 * s, h * 0.32 * s)
        body(ctx, (0.35, 0.32, 0.30), x, y, w, h, 1.2)
        circle(ctx, x + w * 0.8, y + h * 0.5, h * 0.22)
        body(ctx, (0.35, 0.32, 0.30), x, y, w, h, 1.2)
        for ex in (0.72, 0.88):
            polygon(ctx, [(x + w * (ex - 0.05), y + h * 0.35), (x + w * ex, y + h * 0.15), (x + w * (ex + 0.05), y + h * 0.35)])
            body(ctx, (0.35, 0.32, 0.30), x, y, w, h, 1)
    elif "mug" in pid:
        n = 4 if w > 200 else 3
        for k in range(n):
            mx = x + w * (k + 0.2) / n
            ctx.rectangle(mx, y + h * 0.3, w / n * 0.6, h * 0.6)
            body(ctx, [RED, BLUE, YELLOW, GREEN][k], mx, y + h * 0.3, w / n * 0.6, h * 0.6, 1.2)
    elif "food" in pid and "bowl" not in pid.lower():
        ctx.rectangle(x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8)
        body(ctx, STEEL, x, y, w, h, 1.2)
        ctx.rectangle(x + w * 0.1, y + h * 0.35, w * 0.8, h * 0.35)
        fill(ctx, YELLOW)
    elif "sieve" in pid:
        ellipse(ctx, x + w * 0.4, y + h / 2, w * 0.35, h * 0.45)
        body(ctx, STEEL, x, y, w, h, 1.2)
        ctx.rectangle(x + w * 0.72, y + h * 0.42, w * 0.28, h * 0.16)
        fill(ctx, STEEL_DARK)
    elif "globe" in pid:
        import math
        circle(ctx, x + w / 2, y + h * 0.45, min(w, h) * 0.38)
        body(ctx, BLUE, x, y, w, h, 1.2)
        ellipse(ctx, x + w / 2 + math.cos(t * 6.28) * w * 0.15, y + h * 0.4, w * 0.12, h * 0.15)
        fill(ctx, GREEN)
        ctx.rectangle(x + w * 0.4, y + h * 0.85, w * 0.2, h * 0.12)
        body(ctx, BRASS, x, y, w, h, 1)
    elif "jar" in pid:
        rounded(ctx, x + w * 0.1, y + h * 0.15, w * 0.8, h * 0.82, 6)
        fill(ctx, (*GLASS, 0.6), preserve=True)
        outline(ctx, 1.2)
        ctx.new_path()
        ctx.rectangle(x + w * 0.15, y + h * 0.02, w * 0.7, h * 0.14)
        body(ctx, RED, x, y, w, h, 1)
    elif "beer" in pid or pid == "box" or "chest" in pid or "box" in pid:
        st = "open" if (t > 0.5 or "open" in pid) else "closed"
        colour = SANDSTONE if setting == "temple" or "chest" in pid else WOOD
        box(ctx, x + 2, y + 2, w - 4, h - 4, st, colour, metal_edges=setting != "temple")
    elif "computer" in pid or pid == "screen" or pid == "endcutscene" or pid == "endCutscene":
        screen(ctx, x, y, w, h, "on", content=lambda c, a, b, cw, ch: None)
    elif pid in ("back", "front", "diary", "selection"):
        if pid == "front":
            rounded(ctx, x, y, w, h, 10)
            fill(ctx, (0.18, 0.18, 0.20))
            rounded(ctx, x + 30, y + 30, w - 60, h - 60, 4)
            ctx.set_operator(0)
            ctx.fill()
            ctx.set_operator(2)
        elif pid == "back":
            screen(ctx, x, y, w, h, "on")
        else:
            paper(ctx, x + 10, y + 10, w - 20, h - 20, None, lined=True)
    elif "mirror" in pid:
        ctx.rectangle(x, y, w, h)
        body(ctx, BRASS, x, y, w, h, 1.2)
        ctx.rectangle(x + 3, y + 3, w - 6, h - 6)
        fill(ctx, linear(x, y, x + w, y + h, [(0, (0.7, 0.8, 0.85)), (1, (0.4, 0.5, 0.6))]))
    elif pid == "writing":
        stone_slab(ctx, x, y, w, h, SANDSTONE, state or "")
    elif "dots" in pid:
        for k in range(4):
            circle(ctx, x + w * (k + 0.5) / 4, y + h / 2, h * 0.25)
            fill(ctx, PARCHMENT)
    elif "post" in pid:
        ctx.rectangle(x + w * 0.3, y, w * 0.4, h)
        body(ctx, WOOD, x + w * 0.3, y, w * 0.4, h, 1.2, vertical=False)
    elif "gadget" in pid or "generator" in pid:
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 5)
        body(ctx, STEEL_DARK if "gadget" in pid else (0.35, 0.40, 0.30), x, y, w, h, 1.2)
        for k in range(4):
            lamp(ctx, x + w * (k + 1) / 5, y + h * 0.3, min(w, h) * 0.07, "dark", AMBER, kind="indicator")
    elif "buttonbase" in pid.lower() or pid == "buttonBase":
        rounded(ctx, x + 2, y + h * 0.3, w - 4, h * 0.7 - 2, 4)
        body(ctx, STEEL_DARK, x, y + h * 0.3, w, h * 0.7, 1)
        button(ctx, x + w / 2, y + h * 0.5, min(w, h) * 0.3, RED)
    elif "button" in pid:
        button(ctx, x + w / 2, y + h / 2, min(w, h) * 0.35, RED, lit="light" in pid)
    elif "cardslot" in pid.lower() or pid == "cardSlot":
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 3)
        body(ctx, STEEL, x, y, w, h, 1.2)
        ctx.rectangle(x + w * 0.2, y + h * 0.3, w * 0.6, h * 0.08)
        fill(ctx, NIGHT)
        lamp(ctx, x + w / 2, y + h * 0.7, w * 0.12, "lit", RED, kind="indicator")
    elif pid in ("id", "noid", "noID"):
        if pid == "id":
            card(ctx, x + 2, y + 2, w - 4, h - 4, "PILOT", ("LICENCE",), BLUE)
        else:
            ctx.rectangle(x + 4, y + 4, w - 8, h - 8)
            fill(ctx, (0, 0, 0, 0.25))
    elif "body" in pid:
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 10)
        body(ctx, (0.12, 0.14, 0.16), x, y, w, h, 1.4)
        ctx.rectangle(x + w * 0.1, y + h * 0.15, w * 0.8, h * 0.25)
        fill(ctx, (0.05, 0.05, 0.06))
    elif "arm" in pid:
        rounded(ctx, x + 4, y + 4, w - 8, h - 8, 8)
        body(ctx, (0.12, 0.14, 0.16), x, y, w, h, 1.2)
    elif pid == "desk" or "writingdesk" in pid.lower():
        ctx.rectangle(x, y, w, h * 0.3)
        body(ctx, WOOD, x, y, w, h * 0.3, 1.2)
        for k in range(2):
            drawer(ctx, x + w * (0.05 + 0.5 * k), y + h * 0.33, w * 0.4, h * 0.3)
        for lx in (x + w * 0.02, x + w * 0.92):
            ctx.rectangle(lx, y + h * 0.3, w * 0.06, h * 0.7)
            body(ctx, WOOD_DARK, lx, y + h * 0.3, w * 0.06, h * 0.7, 1)
    elif "cupboard" in pid or pid == "door" and setting in ("wood", "house") and h < w:
        cabinet(ctx, x, y, w, h, "closed", WOOD, doors=2)
    elif "bookcase" in pid:
        ctx.rectangle(x, y, w, h)
        body(ctx, WOOD_DARK, x, y, w, h, 1.2)
        r = rng(53)
        for s in range(4):
            sy = y + 6 + s * (h - 12) / 4
            bx = x + 6
            while bx < x + w - 12:
                bw = r.uniform(5, 10)
                bh = r.uniform(0.6, 0.9) * (h - 12) / 4
                ctx.rectangle(bx, sy + (h - 12) / 4 - bh - 3, bw, bh)
                body(ctx, [RED, BLUE, GREEN, BRASS, PARCHMENT][(int(r.random() * 5) % 5)], bx, sy, bw, bh, 0.6)
                bx += bw + 1
            ctx.rectangle(x + 4, sy + (h - 12) / 4 - 3, w - 8, 3)
            fill(ctx, WOOD)
        if frame:
            ctx.rectangle(x, y, w * t * 0.9, h)
            fill(ctx, (0.02, 0.02, 0.03, 0.9))
    elif "stump" in pid:
        ellipse(ctx, x + w / 2, y + h * 0.3, w * 0.45, h * 0.22)
        body(ctx, (0.70, 0.55, 0.35), x, y, w, h * 0.5, 1.2)
        ctx.move_to(x + w * 0.05, y + h * 0.3)
        ctx.line_to(x + w * 0.05, y + h * 0.9)
        ctx.curve_to(x + w * 0.3, y + h, x + w * 0.7, y + h, x + w * 0.95, y + h * 0.9)
        ctx.line_to(x + w * 0.95, y + h * 0.3)
        ctx.curve_to(x + w * 0.7, y + h * 0.52, x + w * 0.3, y + h * 0.52, x + w * 0.05, y + h * 0.3)
        body(ctx, WOOD_DARK, x, y, w, h, 1.2)
        for k in range(1, 4):
            ellipse(ctx, x + w / 2, y + h * 0.3, w * 0.45 * k / 4, h * 0.22 * k / 4)
            ctx.set_source_rgba(0, 0, 0, 0.25)
            ctx.set_line_width(1)
            ctx.stroke()
    elif "sunlight" in pid:
        light_cone(ctx, x + w / 2, y, w * 0.3, w, h, (1, 0.95, 0.7), 0.45)
    elif pid == "stone":
        ellipse(ctx, x + w / 2, y + h * 0.6, w * 0.45, h * 0.38)
        body(ctx, mix(STONE_DARK, SANDSTONE, 0.5), x, y, w, h, 1.2)
    elif "ledge" in pid:
        ctx.rectangle(x, y + h * 0.3, w, h * 0.5)
        body(ctx, SANDSTONE, x, y + h * 0.3, w, h * 0.5, 1.2)
        foliage(ctx, x, y, w, h * 0.4, 54, MOSS, 20)
    elif "dust" in pid:
        r = rng(55)
        for _ in range(60):
            ellipse(ctx, r.uniform(x, x + w), r.uniform(y, y + h), r.uniform(10, 30), r.uniform(6, 16))
            fill(ctx, (0.55, 0.45, 0.30, 0.35))
    elif "track" in pid:
        rounded(ctx, x, y, w, h, 6)
        fill(ctx, darker(stone, 0.45), preserve=True)
        outline(ctx, 1.5)
        ctx.new_path()
    elif "carving" in pid or "symbol" in pid or "markings" in pid or "hieroglyph" in pid or "mosaic" in pid:
        stone_slab(ctx, x, y, w, h, SANDSTONE)
    elif "panel" in pid or pid == "puzzle":
        rounded(ctx, x + 2, y + 2, w - 4, h - 4, 6)
        body(ctx, WOOD_DARK if setting != "temple" else SANDSTONE, x, y, w, h, 1.4)
        rounded(ctx, x + w * 0.08, y + h * 0.1, w * 0.84, h * 0.8, 4)
        fill(ctx, (0, 0, 0, 0.2))
    elif "page" in pid or "book" in pid or "paper" in pid or "note" in pid or "clue" in pid:
        paper(ctx, x + 2, y + 2, w - 4, h - 4, None, lined=True)
    elif pid == "lift":
        rounded(ctx, x + 4, y + 4, w - 8, h - 8, 4)
        body(ctx, STEEL_DARK, x, y, w, h, 1.2)
        ctx.rectangle(x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8)
        fill(ctx, (0.03, 0.03, 0.04))
    elif pid == "floor":
        ellipse(ctx, x + w / 2, y + h / 2, w / 2 - 2, h / 2 - 2)
        fill(ctx, linear(0, y, 0, y + h, [(0, lighter(WATER, 0.2)), (1, darker(WATER, 0.3))]), preserve=True)
        outline(ctx, 1.2)
        ctx.new_path()
    elif pid == "steps" or "twodoors" == pid.lower():
        n = 6
        for k in range(n):
            sy = y + h * k / n
            inset = w * 0.3 * (1 - k / n) if pid == "steps" else w * 0.3 * k / n
            ctx.rectangle(x + inset / 2, sy, w - inset, h / n)
            body(ctx, darker(SANDSTONE if setting == "temple" else WOOD, 0.3 * (1 - k / n)), x, sy, w, h / n, 1)
    elif pid == "livingRoom" or (pid == "livingroom"):
        polygon(ctx, [(x + 4, y + h * 0.45), (x + w / 2, y + 4), (x + w - 4, y + h * 0.45)])
        body(ctx, RED, x, y, w, h * 0.45, 1.2)
        ctx.rectangle(x + w * 0.12, y + h * 0.45, w * 0.76, h * 0.55 - 2)
        body(ctx, PARCHMENT, x, y + h * 0.45, w, h * 0.55, 1.2)
        door(ctx, x + w * 0.42, y + h * 0.6, w * 0.18, h * 0.38)
        window(ctx, x + w * 0.18, y + h * 0.55, w * 0.18, h * 0.18, "lit")
        window(ctx, x + w * 0.66, y + h * 0.55, w * 0.18, h * 0.18, "lit")
    elif DOORWAY.search(wd.replace(" ", "")) or DOORWAY.search(pid.lower()):
        open_ = "open" in pid.lower()
        if setting == "jungle" and "door" in pid.lower():
            stone_blocks(ctx, x, y, w, h, SANDSTONE, (24, 12), 57)
            ctx.rectangle(x + w * 0.12, y + h * 0.12, w * 0.76, h * 0.88)
            fill(ctx, (0.04, 0.03, 0.02))
            drop = t if frame else 0.0
            ctx.rectangle(x + w * 0.12, y + h * 0.12, w * 0.76, h * 0.88 * (1 - drop))
            body(ctx, darker(SANDSTONE, 0.15), x + w * 0.12, y + h * 0.12, w * 0.76, h * 0.88 * (1 - drop), 1.2)
            if drop < 0.6:
                glyphs(ctx, x + w * 0.2, y + h * 0.25, w * 0.6, h * 0.4 * (1 - drop), 58, rows=2)
        elif setting == "jungle":
            if re.search(r"temple|cabin|outside|inside", pid.lower()):
                arch(ctx, x, y, w, h, "dark", SANDSTONE if "cabin" not in pid.lower() else WOOD)
            else:
                trail(ctx, x, y, w, h, _seed(pid) % 90)
        elif setting in ("house", "wood"):
            door(ctx, x, y, w, h, "open" if open_ else "closed", WOOD)
        elif setting == "lab" and "catacomb" in pid.lower():
            # An old stone way down, cut before the steel rooms were built around it.
            arch(ctx, x, y, w, h, "dark", STONE_DARK)
        elif setting == "lab":
            if open_:
                door(ctx, x, y, w, h, "open", STEEL)
            else:
                metal(ctx, x, y, w, h, STEEL, rivets=True)
                ctx.move_to(x + w / 2, y)
                ctx.line_to(x + w / 2, y + h)
                ctx.set_source_rgb(*NIGHT)
                ctx.set_line_width(2)
                ctx.stroke()
        else:
            if frame is not None and frames > 1:
                arch(ctx, x, y, w, h, "dark")
                ctx.rectangle(x + w * 0.14, y, w * 0.72, h * (1 - t))
                body(ctx, darker(SANDSTONE, 0.15), x + w * 0.14, y, w * 0.72, h * (1 - t), 1)
            elif "closed" in pid.lower() or pid in ("bigDoor", "exit", "leftDoor", "endRoom", "room2", "doors"):
                arch(ctx, x, y, w, h, "dark")
                ctx.rectangle(x + w * 0.14, y + w * 0.2, w * 0.72, h - w * 0.2)
                body(ctx, darker(SANDSTONE, 0.15), x + w * 0.14, y + w * 0.2, w * 0.72, h - w * 0.2, 1)
                glyphs(ctx, x + w * 0.25, y + h * 0.35, w * 0.5, h * 0.3, 56, rows=2)
            else:
                arch(ctx, x, y, w, h, "dark")
    else:
        stone_slab(ctx, x, y, w, h, stone)


# --- the stage painter ------------------------------------------------------------------------

def _images(folder, definition):
    """path -> (prop, frame, frames, state) for every image the stage names."""
    out = {}
    for prop in definition.get("props", []):
        v = prop.get("visual", {})
        kind = v.get("type")
        if kind == "texture" and v.get("path"):
            out.setdefault(v["path"], (prop, None, 1, None, None))
        elif kind == "animation" and v.get("path"):
            first = Path(v["path"])
            n = v.get("count", 1)
            for k in range(1, n + 1):
                out.setdefault(str(first.parent / f"{k}{first.suffix}"), (prop, k, n, None, None))
        elif kind == "states":
            for name, record in v.get("states", {}).items():
                p = record.get("path")
                if not p:
                    continue
                try:
                    rel = str((ROOT_DIR / p).relative_to(folder))
                except ValueError:
                    rel = p
                out.setdefault(rel, (prop, None, 1, name, record.get("clue")))
    return out


ROOT_DIR = Path(__file__).resolve().parent.parent.parent


def _visible(prop):
    v = prop.get("visual", {})
    return v.get("alpha", 1) > 0.05 and v.get("type") in ("texture", "animation", "states")


def _overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    w = max(0, min(ax + aw, bx + bw) - max(ax, bx))
    h = max(0, min(ay + ah, by + bh) - max(ay, by))
    return w * h / max(1, aw * ah)


CLOSEUP = ("stone", "wood", "cloth", "steel")


def temple_front(ctx, w, h, stage, around="doorAnimation"):
    """The temple's stepped stone front rising out of the trees around its door."""
    x, y, bw, bh = stage.box(around)
    fx, fy, fw, fh = x - bw * 1.2, y - bh * 0.6, bw * 3.4, bh * 1.6 + 20
    for k in range(4):
        inset = k * fw * 0.08
        sy = fy + k * fh * 0.12
        ctx.rectangle(fx + inset, sy, fw - 2 * inset, fy + fh - sy)
        fill(ctx, (0, 0, 0, 0))
    for k in range(4):
        inset = (3 - k) * fw * 0.09
        top = fy + (3 - k) * fh * 0.13
        stone_blocks(ctx, fx + inset, top, fw - 2 * inset, fh * 0.13 + 1, mix(SANDSTONE, MOSS, 0.15 * k), (30, 14),
                     60 + k)
    stone_blocks(ctx, fx, fy + fh * 0.52, fw, fh * 0.48, SANDSTONE, (30, 14), 64)
    for px in (x - bw * 0.35, x + bw * 1.1):
        ctx.rectangle(px, y - 10, bw * 0.25, bh + 30)
        body(ctx, lighter(SANDSTONE, 0.08), px, y - 10, bw * 0.25, bh + 30, 1.2, vertical=False)
    foliage(ctx, fx - 20, fy + fh - 20, fw + 40, 30, 65, LEAF, 60)
    for k in range(5):
        vine_strand(ctx, fx + fw * (k + 0.5) / 5, fy + fh * 0.2, fh * 0.4, 66 + k)


def world_art(file, setting, draw=None, scene=None, under=True, boxes=None):
    """The ART table for the stage beside `file`: setting is "jungle", "beach", "temple", "house",
    "lab" (scenes with depth) or "stone", "wood", "cloth", "steel" (a close-up's surface)."""
    folder = Path(file).resolve().parent
    definition = json.loads((folder / "stage.cfg").read_text())
    stage = StageInfo(folder, definition)
    images = _images(folder, definition)
    sizes = image_sizes(folder, definition)
    draw = dict(draw or {})
    props = definition.get("props", [])

    def box_of(prop):
        v = prop.get("visual", {})
        w, h = v.get("width", 60), v.get("height", 60)
        return (stage.width / 2 + v.get("x", 0) - w / 2, stage.height / 2 + v.get("y", 0) - h / 2, w, h)

    hidden = []
    if under:
        seen = [box_of(p) for p in props if _visible(p) and p.get("id") != "background"
                and box_of(p)[2] < stage.width]
        for p in props:
            v = p.get("visual", {})
            if v.get("alpha", 1) <= 0.05 and p.get("id") != "background":
                b = box_of(p)
                if not any(_overlap(b, s) > 0.5 for s in seen):
                    hidden.append((p, b))

    from .world_rooms import SCENES
    try:
        own = SCENES.get(str(folder.relative_to(ROOT_DIR / "game/stages/world")))
    except ValueError:
        own = None

    def background(c):
        ctx = c.ctx
        if own:
            own(ctx, c.w, c.h, stage)
        elif setting == "jungle":
            jungle(ctx, c.w, c.h)
        elif setting == "beach":
            beach(ctx, c.w, c.h)
        elif setting in SETTINGS:
            interior(ctx, c.w, c.h, setting)
        else:
            surface(ctx, c.w, c.h, setting)
        if scene:
            scene(ctx, c.w, c.h, stage)
        for p, (x, y, w, h) in hidden:
            shadow(ctx, x + w / 2, y + h, w * 0.45, 4, 0.3)
            thing(ctx, p, x, y, w, h, "stone" if setting == "temple" else setting)

    def image(path, prop, frame, frames, state, clue):
        def out(c):
            shadow(c.ctx, c.w / 2, c.h - 2, c.w * 0.42, min(4, c.h * 0.06), 0.25)
            thing(c.ctx, prop, 0, 0, c.w, c.h, setting, frame, frames, state, clue)
        return out

    art = {}
    for path in sizes:
        if path in draw:
            art[path] = draw[path]
        elif path not in images:
            continue
        else:
            prop, frame, frames, state, clue = images[path]
            if prop.get("id") == "background" or (path.endswith("background.png") and frame is None):
                art[path] = background
            else:
                art[path] = image(path, prop, frame, frames, state, clue)
    return art


def _seed(s):
    """A stable number for a name (Python's hash changes between runs)."""
    return sum((k + 1) * ord(ch) for k, ch in enumerate(s))
