"""The street in front of the apartment block at night: the alley's mouth on the left, the block
with its billboard and its street door, the corner shop with a flickering window above it, and
the white van parked at the kerb with its alarm lights."""

from artkit import *
from artkit.city_things import *

PAVEMENT = 252
KERB = 272


def background(c, stage):
    ctx = c.ctx
    night_street(ctx, c.w, c.h, PAVEMENT / c.h, kerb=KERB)
    # Far left: the next building, beyond the alley.
    facade(ctx, -10, 30, 133, PAVEMENT - 30, (0.36, 0.24, 0.22), rows=4, cols=2, lit={(1, 0)}, seed=62)
    # The alley's mouth: a dark gap with a far lamp.
    ax, ay, aw, ah = stage.box("alley")
    ctx.rectangle(ax, 20, aw, PAVEMENT - 20)
    fill(ctx, linear(ax, 0, ax, PAVEMENT, [(0, (0.02, 0.02, 0.05)), (1, (0.08, 0.07, 0.09))]))
    # The apartment block.
    facade(ctx, ax + aw, 0, 390 - ax - aw, PAVEMENT, BRICK, rows=4, cols=4, lit={(0, 1), (2, 3), (1, 0)}, seed=63)
    # The corner shop's building.
    facade(ctx, 390, 10, 320, PAVEMENT - 10, (0.42, 0.34, 0.28), rows=4, cols=4, lit={(0, 2)}, seed=64)
    # The dark window the flickering light sits in.
    lx, ly, lw, lh = stage.box("rightLight")
    window(ctx, lx - 3, ly - 3, lw + 6, lh + 6, "dark", panes=(1, 1))
    # The street door's porch: frame, step and a lamp above it.
    dx, dy, dw, dh = stage.box("door")
    ctx.rectangle(dx - 7, dy - 10, dw + 14, dh + 10)
    body(ctx, CONCRETE, dx - 7, dy - 10, dw + 14, dh + 10, 1.2)
    ctx.rectangle(dx - 14, dy + dh, dw + 28, 6)
    body(ctx, CONCRETE, dx - 14, dy + dh, dw + 28, 6, 1)
    lamp(ctx, dx + dw / 2, dy - 18, 4, "lit", kind="cage")
    pool_of_light(ctx, dx + dw / 2, dy + dh + 4, 50, 10, AMBER, 0.35)
    # The keypad beside the door, small from here.
    rounded(ctx, dx + dw + 10, dy + 30, 10, 14, 1)
    body(ctx, STEEL_DARK, dx + dw + 10, dy + 30, 10, 14, 0.8)
    # The billboard's frame and post.
    bx, by, bw, bh = stage.box("billboard")
    for px in (bx + 14, bx + bw - 14):
        ctx.rectangle(px - 2, by + bh, 4, 24)
        body(ctx, STEEL_DARK, px - 2, by + bh, 4, 24, 0.8)
    ctx.rectangle(bx - 4, by + bh + 20, bw + 8, 4)
    body(ctx, STEEL_DARK, bx - 4, by + bh + 20, bw + 8, 4, 0.8)
    # The shop front: awning and lit window round the shop's door.
    sx, sy, sw, sh = stage.box("shop")
    front = (0.14, 0.30, 0.24)
    ctx.rectangle(sx - 34, sy - 30, sw + 68, PAVEMENT - sy + 30)
    body(ctx, front, sx - 34, sy - 30, sw + 68, PAVEMENT - sy + 30, 1.2)
    sign(ctx, sx - 28, sy - 27, sw + 56, 14, "CORNER SHOP", colour=darker(front, 0.3), ink=PARCHMENT)
    for wx in (sx - 28, sx + sw + 4):
        ctx.rectangle(wx, sy + 6, 24, sh - 20)
        fill(ctx, linear(0, sy, 0, sy + sh, [(0, lighter(AMBER, 0.3)), (1, darker(AMBER, 0.2))]), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        for k in range(3):
            ctx.rectangle(wx + 3 + k * 7, sy + sh - 24, 5, 10)
            fill(ctx, (0.8, 0.3 + k * 0.2, 0.2))
    pool_of_light(ctx, sx + sw / 2, PAVEMENT + 6, 80, 12, AMBER, 0.4)
    # Street lamps.
    street_lamp(ctx, 270, KERB, 150)
    street_lamp(ctx, 600, KERB, 150)
    # The van's shadow on the road.
    vx, vy, vw, vh = stage.box("van")
    shadow(ctx, vx + vw / 2, vy + vh - 2, vw * 0.55, 6)
    vignette(ctx, c.w, c.h, 0.5)


def billboard(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 1)
    body(ctx, (0.18, 0.18, 0.2), 0, 0, c.w, c.h, 1.4)
    poster(ctx, 4, 4, c.w - 8, c.h - 8, "REVENGE OF THE PIGEONS 3", ["Now showing"], colour=(0.30, 0.55, 0.75),
           accent=YELLOW, ink=WHITE, tape=False, picture=lambda ctx, x, y, w, h: pigeon(ctx, x + w / 2, y + h * 0.6, h * 0.5))


def pigeon(ctx, cx, cy, size, colour=(0.55, 0.57, 0.62), head_down=False):
    """A pigeon side on, facing left."""
    ellipse(ctx, cx, cy, size * 0.55, size * 0.32)
    body(ctx, colour, cx - size * 0.55, cy - size * 0.3, size * 1.1, size * 0.6, 0.8)
    hy = cy - size * (0.05 if head_down else 0.35)
    circle(ctx, cx - size * 0.45, hy, size * 0.2)
    body(ctx, darker(colour, 0.1), cx - size * 0.6, hy - size * 0.2, size * 0.4, size * 0.4, 0.8)
    polygon(ctx, [(cx - size * 0.64, hy - size * 0.03), (cx - size * 0.8, hy + size * 0.04), (cx - size * 0.63, hy + size * 0.07)])
    fill(ctx, (0.9, 0.7, 0.3))
    circle(ctx, cx - size * 0.5, hy - size * 0.05, size * 0.04)
    fill(ctx, AMBER)
    polygon(ctx, [(cx + size * 0.4, cy - size * 0.1), (cx + size * 0.85, cy - size * 0.2), (cx + size * 0.75, cy + size * 0.1)])
    body(ctx, darker(colour, 0.2), cx + size * 0.4, cy - size * 0.2, size * 0.45, size * 0.3, 0.6)


def ladder(ctx, x, y, w, h, colour=STEEL):
    for rx in (x + w * 0.15, x + w * 0.85):
        ctx.rectangle(rx - w * 0.08, y, w * 0.16, h)
        body(ctx, colour, rx - w * 0.08, y, w * 0.16, h, 0.8)
    n = max(2, int(h / 9))
    for k in range(n):
        yy = y + h * (k + 0.5) / n
        ctx.rectangle(x + w * 0.15, yy - 1, w * 0.7, 2)
        body(ctx, colour, x, yy - 1, w, 2, 0.5)


def ladder_up(c):
    ladder(c.ctx, 1, 0, c.w - 2, c.h)


def paper_down(c):
    """The billboard once the poster is scraped off: the bare board with the painted code showing
    and a few torn strips of poster left clinging to its edges."""
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 1)
    body(ctx, (0.18, 0.18, 0.2), 0, 0, c.w, c.h, 1.4)
    ctx.rectangle(4, 4, c.w - 8, c.h - 8)
    fill(ctx, (0.86, 0.84, 0.78))
    for i, d in enumerate("2580"):
        text(ctx, d, 4 + (c.w - 8) * (0.2 + i * 0.2), 4 + (c.h - 8) * 0.78, (c.h - 8) * 0.72, RED, SANS, True,
             rotate=(-4 + i * 3))
    for k, (x, y, w, h, ang, torn) in enumerate([(3, 3, 16, 12, -6, "right"), (c.w - 20, 3, 17, 10, 5, "left"),
                                                  (3, c.h - 14, 14, 11, 4, "right"), (c.w - 16, c.h - 16, 13, 13, -5, "left")]):
        paper(ctx, x, y, w, h, None, colour=(0.30, 0.55, 0.75), angle=ang, torn=torn, shadow_alpha=0.2, seed=90 + k)


def door_closed(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.20, 0.26, 0.36), window=True, panels=1)


def hall_beyond(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.42, 0.34, 0.24)), (1, (0.22, 0.16, 0.12))]))
    glow(ctx, x + w / 2, y + h * 0.2, w * 0.8, AMBER, 0.5)
    polygon(ctx, [(x, y + h), (x + w * 0.3, y + h * 0.7), (x + w * 0.7, y + h * 0.7), (x + w, y + h)])
    fill(ctx, (0.30, 0.16, 0.14))


def door_open(c):
    door(c.ctx, 0, 0, c.w, c.h, "open", colour=(0.20, 0.26, 0.36), beyond=hall_beyond)


def shop(c):
    ctx = c.ctx
    w, h = c.w, c.h
    # Striped awning over a lit shop door.
    polygon(ctx, [(-2, 12), (w + 2, 12), (w - 4, 0), (4, 0)])
    body(ctx, RED, 0, 0, w, 12, 1)
    for k in range(0, int(w), 10):
        polygon(ctx, [(k + 4, 12), (k + 9, 12), (k + 9, 1), (k + 5, 1)])
        fill(ctx, (0.95, 0.92, 0.85, 0.8))
    ctx.rectangle(2, 14, w - 4, h - 14)
    fill(ctx, linear(0, 14, 0, h, [(0, lighter(AMBER, 0.45)), (1, AMBER)]), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    # Shelves seen through the glass.
    for yy in (30, 44, 58):
        ctx.rectangle(6, yy, w - 12, 2)
        fill(ctx, WOOD_DARK)
        for k in range(6, int(w) - 10, 7):
            ctx.rectangle(k, yy - 6, 5, 6)
            fill(ctx, (mix(RED, BLUE, (k % 3) / 2)))
    ctx.rectangle(w * 0.5 - 1, 14, 2, h - 14)
    fill(ctx, (0.2, 0.2, 0.22))
    sign(ctx, w * 0.15, 15, w * 0.7, 9, "OPEN", colour=(0.12, 0.12, 0.14), ink=(1.0, 0.35, 0.3))


def van(c):
    van_side(c.ctx, 1, 1, c.w - 2, c.h - 2, words="FIXIT")


def van_lights(c):
    ctx = c.ctx
    for cx in (5, c.w - 5):
        glow(ctx, cx, c.cy, 8, AMBER, 0.85)
        circle(ctx, cx, c.cy, 3)
        fill(ctx, lighter(AMBER, 0.5))


def alley(c):
    ctx = c.ctx
    # The alley seen down its length: walls closing in, a far lamp, a bin's outline.
    polygon(ctx, [(0, 0), (c.w * 0.3, c.h * 0.2), (c.w * 0.3, c.h * 0.85), (0, c.h)])
    fill(ctx, (0.12, 0.09, 0.09))
    polygon(ctx, [(c.w, 0), (c.w * 0.7, c.h * 0.2), (c.w * 0.7, c.h * 0.85), (c.w, c.h)])
    fill(ctx, (0.10, 0.08, 0.08))
    ctx.rectangle(c.w * 0.3, c.h * 0.2, c.w * 0.4, c.h * 0.65)
    fill(ctx, (0.05, 0.05, 0.08))
    glow(ctx, c.w * 0.5, c.h * 0.35, c.w * 0.5, AMBER, 0.35)
    lamp(ctx, c.w * 0.5, c.h * 0.3, 2.5, "lit", socket=False)
    rounded(ctx, c.w * 0.06, c.h * 0.7, c.w * 0.2, c.h * 0.22, 1)
    fill(ctx, (0.12, 0.2, 0.14))
    polygon(ctx, [(0, c.h), (c.w * 0.3, c.h * 0.85), (c.w * 0.7, c.h * 0.85), (c.w, c.h)])
    fill(ctx, (0.14, 0.14, 0.16))


def right_light(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, c.h, [(0, lighter(AMBER, 0.6)), (1, AMBER)]))
    ctx.rectangle(c.w / 2 - 0.6, 0, 1.2, c.h)
    ctx.rectangle(0, c.h / 2 - 0.6, c.w, 1.2)
    fill(ctx, WOOD_DARK)


ART = {
    "images/background.png": background,
    "images/billboard.png": billboard,
    "images/ladderUp.png": ladder_up,
    "images/paperDown.png": paper_down,
    "images/door.png": door_closed,
    "images/doorOpen.png": door_open,
    "images/shop.png": shop,
    "images/van.png": van,
    "images/vanLights.png": van_lights,
    "images/alley.png": alley,
    "images/rightLight.png": right_light,
}
