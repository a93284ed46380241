"""Outside the bridge tunnel at night: the tunnel's mouth under the bridge deck, a payphone on the
left, the door of a small room, a crossing light with its reflection in a puddle, an arrow sign
on the pier, the way to the near side and the road."""

from artkit import *

HORIZON = 210
STATES = {"red": RED, "amber": AMBER, "green": GREEN}


def sky(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, linear(0, 0, 0, HORIZON, [(0, (0.04, 0.05, 0.12)), (1, (0.16, 0.14, 0.24))]))
    r = rng(501)
    for _ in range(70):
        x, y = r.uniform(0, w), r.uniform(0, HORIZON * 0.6)
        circle(ctx, x, y, r.uniform(0.4, 1.1))
        fill(ctx, (*PARCHMENT, r.uniform(0.3, 0.8)))


def background(c, stage):
    ctx = c.ctx
    w, h = c.w, c.h
    sky(ctx, w, h)
    # Far city across the river.
    r = rng(502)
    x = 0
    while x < w:
        bw, bh = r.uniform(18, 40), r.uniform(20, 70)
        ctx.rectangle(x, HORIZON - bh, bw, bh)
        fill(ctx, (0.07, 0.08, 0.14))
        for k in range(int(bh / 10)):
            if r.random() < 0.4:
                ctx.rectangle(x + 4, HORIZON - bh + 4 + k * 10, 3, 4)
                fill(ctx, AMBER)
        x += bw + r.uniform(0, 6)
    # The bridge deck overhead with its piers.
    polygon(ctx, [(0, 0), (w, 0), (w, 58), (0, 70)])
    fill(ctx, linear(0, 0, 0, 70, [(0, (0.10, 0.10, 0.12)), (1, (0.20, 0.20, 0.24))]), preserve=True)
    outline(ctx, 1.5)
    ctx.new_path()
    for k in range(9):
        ctx.rectangle(k * 80 + 10, 58 - k * 0.7, 60, 6)
        fill(ctx, (0.06, 0.06, 0.08))
    for px in (40, 600):
        ctx.rectangle(px, 60, 60, HORIZON + 30 - 60)
        fill(ctx, linear(px, 0, px + 60, 0, [(0, (0.30, 0.30, 0.34)), (1, (0.16, 0.16, 0.20))]))
    # The tunnel's mouth in the embankment, behind the player.
    bricks(ctx, 250, 80, 200, 150, darker(BRICK, 0.3), (20, 8), seed=503)
    ctx.move_to(290, 230)
    ctx.line_to(290, 140)
    ctx.curve_to(290, 95, 410, 95, 410, 140)
    ctx.line_to(410, 230)
    ctx.close_path()
    fill(ctx, linear(0, 100, 0, 230, [(0, (0.02, 0.02, 0.03)), (1, (0.12, 0.10, 0.08))]), preserve=True)
    outline(ctx, 2)
    ctx.new_path()
    glow(ctx, 350, 190, 40, AMBER, 0.3)
    # Pavement and kerb, road at the front.
    ctx.rectangle(0, 230, w, 70)
    fill(ctx, linear(0, 230, 0, 300, [(0, (0.22, 0.22, 0.26)), (1, (0.30, 0.30, 0.34))]))
    for k in range(14):
        ctx.move_to(k * 55 - 20, 300)
        ctx.line_to(k * 55 + 10, 230)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.rectangle(0, 296, w, 6)
    fill(ctx, (0.5, 0.5, 0.52))
    ctx.rectangle(0, 302, w, 58)
    fill(ctx, (0.10, 0.10, 0.12))
    for k in range(8):
        ctx.rectangle(k * 100 + 20, 330, 50, 4)
        fill(ctx, (0.8, 0.8, 0.7))
    # The crossing light's pole and the room's hut.
    tx, ty, tw, th = stage.box("trafficLights")
    ctx.rectangle(tx + tw / 2 - 3, ty + th - 4, 6, 262 - (ty + th))
    body(ctx, STEEL_DARK, tx + tw / 2 - 3, ty + th, 6, 60, 1)
    rx, ry, rw, rh = stage.box("room")
    ctx.rectangle(rx - 20, ry - 24, rw + 40, rh + 24)
    body(ctx, (0.30, 0.32, 0.36), rx - 20, ry - 24, rw + 40, rh + 24, 1.2)
    polygon(ctx, [(rx - 28, ry - 24), (rx + rw / 2, ry - 46), (rx + rw + 28, ry - 24)])
    body(ctx, (0.22, 0.20, 0.22), rx - 28, ry - 46, rw + 56, 22, 1.2)
    # Street lamp.
    ctx.rectangle(520, 80, 5, 220)
    body(ctx, STEEL_DARK, 520, 80, 5, 220, 0.8)
    lamp(ctx, 530, 84, 6, "lit", socket=False)
    pool_of_light(ctx, 530, 270, 120, 30, AMBER, 0.3)
    # The puddle under the crossing light.
    wx, wy, ww, wh = stage.box("water")
    ellipse(ctx, wx + ww / 2, wy + wh / 2, ww * 0.9, wh * 0.3)
    fill(ctx, (0.08, 0.12, 0.20, 0.9))
    vignette(ctx, w, h, 0.55)


def payphone(c):
    handset_phone(c.ctx, 3, 8, c.w - 6, c.h - 10)


def phone_light(c):
    lamp(c.ctx, c.cx, c.cy, c.h * 0.35, "lit", AMBER, kind="indicator")
    glow(c.ctx, c.cx, c.cy, c.w / 2, AMBER, 0.6)


def crossing_light(state):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 4, 2, c.w - 8, c.h - 4, 5)
        body(ctx, (0.14, 0.14, 0.15), 4, 2, c.w - 8, c.h - 4, 1.2)
        for k, name in enumerate(["red", "amber", "green"]):
            cy = 16 + k * (c.h - 30) / 2
            lamp(ctx, c.cx, cy, 9, "lit" if name == state else "dark", STATES[name], kind="indicator")
    return draw


def reflection(state):
    def draw(c):
        ctx = c.ctx
        with saved(ctx):
            ctx.translate(c.cx, c.cy)
            ctx.scale(1, 0.35)
            ctx.set_source(radial(0, 0, c.w / 2, [(0, lighter(STATES[state], 0.3), 0.9), (1, STATES[state], 0)]))
            circle(ctx, 0, 0, c.w / 2)
            ctx.fill()
    return draw


def room_door(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.28, 0.34, 0.46), panels=2, sign="STAFF")


def arrow_sign(c):
    ctx = c.ctx
    sign(ctx, 1, 1, c.w - 2, c.h - 2, "", colour=(0.12, 0.30, 0.55))
    arrow(ctx, c.w * 0.45, c.h * 0.35, c.w * 0.1, c.h * 0.35, 4, WHITE)
    arrow(ctx, c.w * 0.55, c.h * 0.68, c.w * 0.9, c.h * 0.68, 4, WHITE)


def near_side(c):
    ctx = c.ctx
    # The railing at the river's edge and the water beyond.
    ctx.rectangle(0, c.h * 0.45, c.w, c.h * 0.55)
    fill(ctx, linear(0, c.h * 0.45, 0, c.h, [(0, (0.06, 0.10, 0.18)), (1, WATER)]))
    for k in range(5):
        ctx.rectangle(4 + k * (c.w - 8) / 4 - 1.5, c.h * 0.2, 3, c.h * 0.6)
        fill(ctx, STEEL)
    ctx.rectangle(0, c.h * 0.18, c.w, 4)
    body(ctx, STEEL, 0, c.h * 0.18, c.w, 4, 0.8)


def road_way(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 3)
    fill(ctx, (0.12, 0.12, 0.14, 0.01))
    # A zebra crossing leads across.
    for k in range(6):
        polygon(ctx, [(10 + k * 18, c.h - 4), (22 + k * 18, c.h - 4), (26 + k * 18, 6), (16 + k * 18, 6)])
        fill(ctx, (0.85, 0.85, 0.8))


ART = {
    "images/background.png": background,
    "images/phone.png": payphone,
    "images/phoneLight.png": phone_light,
    **{f"images/trafficLights-{s}.png": crossing_light(s) for s in STATES},
    **{f"images/water-{s}.png": reflection(s) for s in STATES},
    "images/room.png": room_door,
    "images/arrowClue.png": arrow_sign,
    "images/nearside.png": near_side,
    "images/road.png": road_way,
}
