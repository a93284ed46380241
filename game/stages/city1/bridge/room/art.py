"""The starting room: a concrete cell under the bridge, lit by one bare bulb. A locked door on
the left, the valves high on the back wall beside the burst pipe, a table with the pizza box, the
TV on its crate, the pilot licence on the floor, the slider box and the note."""

from artkit import *

FLOOR = 262


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.06, 0.06, 0.94, FLOOR / 360), seed=21)
    # Water-stained back wall, a drain, cables along the ceiling.
    cable(ctx, [(60, 34), (250, 30), (350, 36), (640, 30)], 1.6, sag=6)
    pool_of_light(ctx, 350, 120, 260, 150, AMBER, 0.30)
    pool_of_light(ctx, 350, 300, 230, 50, AMBER, 0.18)
    # The valves' pipework: feed pipes from the ceiling down to the valve plates and along to the
    # burst pipe on the right.
    vx, vy, vw, vh = stage.box("valves")
    px, py, pw, ph = stage.box("pipe")
    pipe(ctx, [(vx + 8, 22), (vx + 8, vy + vh / 2)], 9, RUST)
    pipe(ctx, [(vx + vw - 8, 22), (vx + vw - 8, vy + vh / 2)], 9, RUST)
    pipe(ctx, [(vx + 8, vy + vh / 2), (px + 4, vy + vh / 2)], 11, RUST, joints=False)
    pipe(ctx, [(px + pw, py + ph / 2), (c.w - 30, py + ph / 2), (c.w - 30, FLOOR + 10)], 11, RUST)
    # The table under the pizza, and the compartment in its apron.
    tx, ty, tw, th = stage.box("pizza")
    shadow(ctx, tx + tw / 2, FLOOR + 18, 70, 8)
    table_top = ty + th - 6
    ctx.rectangle(tx - 22, table_top, tw + 44, 8)
    body(ctx, WOOD, tx - 22, table_top, tw + 44, 8, 1.2)
    ox, oy, ow, oh = stage.box("puzzleOpen")
    ctx.rectangle(tx - 16, table_top + 8, tw + 32, oh + 6)
    body(ctx, WOOD_DARK, tx - 16, table_top + 8, tw + 32, oh + 6, 1.2)
    rounded(ctx, ox + 2, oy + 2, ow - 4, oh - 4, 2)
    body(ctx, darker(WOOD_DARK, 0.2), ox, oy, ow, oh, 0.8)
    for lx in (tx - 12, tx + tw + 6):
        ctx.rectangle(lx, table_top + 8, 6, FLOOR + 18 - table_top - 8)
        body(ctx, WOOD_DARK, lx, table_top, 6, 60, 1)
    # A crate the TV stands on.
    vx2, vy2, vw2, vh2 = stage.box("tv")
    shadow(ctx, vx2 + vw2 / 2, FLOOR + 20, 60, 7)
    crate(ctx, vx2 + 2, vy2 + vh2 - 2, vw2 - 4, FLOOR + 18 - (vy2 + vh2 - 2), seed=23)
    cable(ctx, [(vx2 + vw2 - 6, vy2 + vh2 - 10), (vx2 + vw2 + 30, FLOOR + 14), (c.w - 60, FLOOR + 10)], 1.4, sag=4)
    # Floor things: the slider box's shadow, the licence's shadow, grime, a drain.
    sx, sy, sw, sh = stage.box("sliderBox")
    shadow(ctx, sx + sw / 2, sy + sh, sw * 0.6, 6)
    lx, ly, lw, lh = stage.box("pilotLicense")
    shadow(ctx, lx + lw / 2, ly + lh - 2, lw * 0.55, 4, 0.3)
    ellipse(ctx, 470, 330, 16, 4)
    fill(ctx, (0.05, 0.05, 0.07))
    for k in range(5):
        ctx.move_to(458 + k * 6, 328)
        ctx.line_to(458 + k * 6, 332)
    ctx.set_source_rgba(*STEEL_DARK, 1)
    ctx.set_line_width(1)
    ctx.stroke()
    # A door frame where the door hangs, so its open state shows a way out.
    dx, dy, dw, dh = stage.box("door")
    ctx.rectangle(dx - 4, dy - 4, dw + 8, dh + 4)
    body(ctx, CONCRETE_DARK, dx - 4, dy - 4, dw + 8, dh + 4, 1)
    # The bulb.
    cable(ctx, [(350, 0), (350, 34)], 1.4, sag=0)
    lamp(ctx, 350, 44, 7, "lit")
    vignette(ctx, c.w, c.h, 0.6)


def door_closed(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.36, 0.30, 0.26), window=False, panels=3)
    padlock(c.ctx, c.w * 0.78, c.h * 0.62, 9)


def corridor_beyond(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.02, 0.02, 0.04)), (1, (0.10, 0.09, 0.08))]))
    polygon(ctx, [(x, y + h), (x + w * 0.35, y + h * 0.6), (x + w * 0.65, y + h * 0.6), (x + w, y + h)])
    fill(ctx, (0.16, 0.15, 0.14))
    glow(ctx, x + w / 2, y + h * 0.45, w * 0.5, AMBER, 0.35)


def door_open(c):
    door(c.ctx, 0, 0, c.w, c.h, "open", colour=(0.36, 0.30, 0.26), beyond=corridor_beyond)


def valves(c):
    ctx = c.ctx
    metal(ctx, 1, 4, c.w - 2, c.h - 8, STEEL_DARK, r=3, rivets=True)
    for i, col in enumerate([BLUE, RED, GREEN]):
        valve(ctx, 14 + i * 21, c.h / 2, 9, col, mark=False)


def pipe_burst(c):
    ctx = c.ctx
    pipe(ctx, [(0, c.h / 2), (c.w * 0.42, c.h / 2)], 11, RUST, joints=False)
    pipe(ctx, [(c.w * 0.58, c.h / 2), (c.w, c.h / 2)], 11, RUST, joints=False)
    # The torn ends, bent open.
    for x0, d in [(c.w * 0.42, 1), (c.w * 0.58, -1)]:
        polygon(ctx, [(x0, c.h / 2 - 7), (x0 + d * 6, c.h / 2 - 11), (x0 + d * 4, c.h / 2 + 2), (x0 + d * 7, c.h / 2 + 9),
                      (x0, c.h / 2 + 7)])
        body(ctx, RUST, x0 - 7, c.h / 2 - 11, 14, 20, 1)
        ellipse(ctx, x0 + d * 2, c.h / 2, 2.5, 6)
        fill(ctx, (0.05, 0.04, 0.04))
    ctx.rectangle(c.w * 0.42 - 2, c.h / 2 + 8, c.w * 0.16 + 4, 2)
    fill(ctx, (0.6, 0.7, 0.8, 0.4))


def steam_frame(seed):
    def draw(c):
        steam(c.ctx, c.cx, c.cy, c.w, c.h, seed=seed, alpha=0.75, rising=False)
    return draw


def pizza_box(c):
    ctx = c.ctx
    w, h = c.w, c.h
    # An open pizza box seen from above and in front: lid up at the back, the pizza inside.
    polygon(ctx, [(6, h * 0.3), (w - 6, h * 0.3), (w - 12, 0), (12, 0)])
    body(ctx, (0.78, 0.62, 0.40), 0, 0, w, h * 0.3, 1)
    text(ctx, "PIZZA", w / 2, h * 0.22, h * 0.16, RED, SANS, True)
    rounded(ctx, 0, h * 0.28, w, h * 0.72, 2)
    body(ctx, (0.82, 0.66, 0.44), 0, h * 0.28, w, h * 0.72, 1)
    ellipse(ctx, w / 2, h * 0.64, w * 0.42, h * 0.34)
    fill(ctx, (0.80, 0.50, 0.22), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    ellipse(ctx, w / 2, h * 0.64, w * 0.36, h * 0.28)
    fill(ctx, (0.95, 0.80, 0.40))
    ctx.set_source_rgba(*darker((0.95, 0.80, 0.40), 0.35), 0.8)
    ctx.set_line_width(0.8)
    for k in range(3):
        a = math.radians(k * 60)
        ctx.move_to(w / 2 - math.cos(a) * w * 0.36, h * 0.64 - math.sin(a) * h * 0.28)
        ctx.line_to(w / 2 + math.cos(a) * w * 0.36, h * 0.64 + math.sin(a) * h * 0.28)
    ctx.stroke()


def compartment_open(c):
    ctx = c.ctx
    drawer(ctx, 2, 0, c.w - 4, c.h * 0.45, "open", WOOD_DARK)


def security_card(c):
    card(c.ctx, 1, 1, c.w - 2, c.h - 2, "SECURITY", ["BRIDGE", "ACCESS"], colour=(0.14, 0.40, 0.62), photo=True)


def tv_set(c):
    tv(c.ctx, 1, 1, c.w - 2, c.h - 2, "off", legs=False)


def tv_static(n):
    def draw(c):
        screen(c.ctx, 0, 0, c.w, c.h, "static" if n == 1 else "static2", r=6, seed=31)
    return draw


def dot(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w / 2, PHOSPHOR, 0.6)
    circle(ctx, c.cx, c.cy, c.w * 0.3)
    fill(ctx, lighter(PHOSPHOR, 0.5))


def licence(c):
    card(c.ctx, 1, 2, c.w - 2, c.h - 4, "PILOT", ["LICENCE"], colour=(0.55, 0.16, 0.16), stripe=False)
    # The glass plate lying over it.
    rounded(c.ctx, 0, 0, c.w, c.h, 2)
    fill(c.ctx, (0.8, 0.9, 1.0, 0.25), preserve=True)
    outline(c.ctx, 0.6, (0.9, 0.95, 1.0), 0.8)
    c.ctx.new_path()


def slider_box_closed(c):
    ctx = c.ctx
    box(ctx, 2, 4, c.w - 4, c.h - 6, "closed", (0.30, 0.34, 0.42))
    for i in range(6):
        x = 12 + i * (c.w - 24) / 5
        ctx.rectangle(x - 1.2, 20, 2.4, 16)
        fill(ctx, NIGHT)
        rounded(ctx, x - 3, 25, 6, 5, 1)
        body(ctx, BRASS, x - 3, 25, 6, 5, 0.6)


def slider_box_open(c):
    ctx = c.ctx
    box(ctx, 2, 14, c.w - 4, c.h - 16, "open", (0.30, 0.34, 0.42))


def camera_album(c):
    ctx = c.ctx
    rounded(ctx, 1, 8, c.w * 0.55, c.h - 9, 1.5)
    body(ctx, (0.45, 0.16, 0.16), 1, 8, c.w * 0.55, c.h - 9, 0.8)
    rounded(ctx, c.w * 0.35, 3, c.w * 0.63, c.h * 0.62, 2)
    body(ctx, (0.15, 0.15, 0.17), c.w * 0.35, 3, c.w * 0.63, c.h * 0.62, 0.8)
    circle(ctx, c.w * 0.68, 3 + c.h * 0.31, c.h * 0.2)
    body(ctx, STEEL, c.w * 0.5, 0, c.h * 0.4, c.h * 0.4, 0.8)
    circle(ctx, c.w * 0.68, 3 + c.h * 0.31, c.h * 0.11)
    fill(ctx, (0.1, 0.2, 0.3))


def note_small(c):
    paper(c.ctx, 3, 3, c.w - 6, c.h - 6, "PIZZA\n1 5 2 6 3", size=7, angle=-8, font=SERIF, bold=True)


def note_big(c):
    ctx = c.ctx
    paper(ctx, 8, 8, c.w - 16, c.h - 16, None, angle=-2, lined=True, size=16, shadow_alpha=0.5)
    text(ctx, "Don't forget the pizza!", c.cx, 50, 18, INK, SERIF, True, max_width=c.w - 50)
    text(ctx, "1 - 5 - 2 - 6 - 3", c.cx, 96, 30, (0.55, 0.1, 0.1), SERIF, True, max_width=c.w - 50)
    text(ctx, "(slice 4 is always there)", c.cx, 128, 11, INK, SERIF, max_width=c.w - 50)


ART = {
    "images/background.png": background,
    "images/door.png": door_closed,
    "images/doorOpen.png": door_open,
    "images/valves.png": valves,
    "images/pipe.png": pipe_burst,
    "steamAnim/1.png": steam_frame(41),
    "steamAnim/2.png": steam_frame(42),
    "images/pizza.png": pizza_box,
    "images/puzzleOpen.png": compartment_open,
    "images/bridgeCard.png": security_card,
    "images/tv.png": tv_set,
    "tvAnim/1.png": tv_static(1),
    "tvAnim/2.png": tv_static(2),
    "images/dot.png": dot,
    "images/pilotLicense.png": licence,
    "images/sliderBox.png": slider_box_closed,
    "images/boxOpen.png": slider_box_open,
    "images/boxCamera.png": camera_album,
    "images/note.png": note_small,
    "images/noteBig.png": note_big,
}
