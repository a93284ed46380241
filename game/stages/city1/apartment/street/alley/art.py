"""The alley beside the block at night: brick walls, the left-hand bin under its lamp (dark, or
lit once the wire box is right), the wire box on the wall, the back door, a fire burning in an
old oil drum, and the fire escape with a lamp over it."""

from artkit import *
from artkit.city_things import *

FLOOR = 268


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.08, 0.0, 0.92, FLOOR / c.h), wall=BRICK, floor=(0.16, 0.16, 0.18),
         wall_fn=bricked((0.34, 0.20, 0.18)), seed=211)
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.02, 0.02, 0.06, 0.35))
    # The bin's lamp bracket, unlit, over the bin.
    bx, by, bw, bh = stage.box("binDark")
    ctx.rectangle(bx + bw / 2 - 1, by - 40, 2, 14)
    fill(ctx, STEEL_DARK)
    lamp(ctx, bx + bw / 2, by - 22, 5, "dark", kind="cage")
    shadow(ctx, bx + bw / 2, by + bh, bw * 0.6, 6)
    # The wire box's conduit.
    wx, wy, ww, wh = stage.box("wireBox")
    pipe(ctx, [(wx + ww / 2, 0), (wx + ww / 2, wy)], 4, STEEL_DARK, joints=False)
    pipe(ctx, [(wx, wy + wh / 2), (bx + bw / 2, wy + wh / 2), (bx + bw / 2, by - 40)], 4, STEEL_DARK, joints=False)
    # The back door's step and light.
    dx, dy, dw, dh = stage.box("backDoor")
    ctx.rectangle(dx - 6, dy + dh, dw + 12, 5)
    body(ctx, CONCRETE, dx - 6, dy + dh, dw + 12, 5, 1)
    # The drum stands on the ground; its glow is drawn by its own props.
    fx, fy, fw, fh = stage.box("fire")
    shadow(ctx, fx + fw / 2, fy + fh, fw * 0.7, 6)
    # The fire escape's stair climbing the right wall, its lamp housing.
    ex, ey, ew, eh = stage.box("fireEscape")
    for k in range(3):
        ctx.rectangle(ex - 10, ey - 30 - k * 60, ew + 40, 3)
        body(ctx, (0.12, 0.12, 0.14), ex, ey, ew, 3, 0.6)
    lx, ly = stage.centre("rightLight")
    rounded(ctx, lx - 9, ly - 9, 18, 18, 3)
    body(ctx, (0.12, 0.12, 0.14), lx - 9, ly - 9, 18, 18, 1)
    circle(ctx, lx, ly, 6)
    fill(ctx, (0.28, 0.26, 0.22))
    # Puddles.
    for px, pw in ((120, 40), (300, 60), (560, 50)):
        ellipse(ctx, px, 300, pw, 6)
        fill(ctx, (0.3, 0.35, 0.5, 0.25))
    vignette(ctx, c.w, c.h, 0.55)


def bin_dark(c):
    bin_wheelie(c.ctx, 2, 8, c.w - 4, c.h - 10)
    c.ctx.rectangle(0, 0, c.w, c.h)
    fill(c.ctx, (0, 0, 0.03, 0.35))


def bin_lit(c):
    ctx = c.ctx
    glow(ctx, c.cx, 6, c.w * 0.9, AMBER, 0.5)
    bin_wheelie(ctx, 2, 8, c.w - 4, c.h - 10)


def wire_box(c):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, (0.55, 0.55, 0.5), r=2, rivets=True)
    polygon(ctx, [(c.cx, 10), (c.cx + 8, 24), (c.cx - 8, 24)])
    fill(ctx, YELLOW, preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    text(ctx, "!", c.cx, 23, 10, INK, SANS, True)
    text(ctx, "WIRES", c.cx, c.h - 8, 7, INK, SANS, True)


def umbrella(c):
    ctx = c.ctx
    # A folded umbrella leaning on the wall, hooked handle up.
    polygon(ctx, [(c.cx - 5, 14), (c.cx + 5, 14), (c.cx + 1, c.h - 4), (c.cx - 1, c.h - 4)])
    body(ctx, (0.15, 0.18, 0.40), c.cx - 5, 14, 10, c.h - 18, 1)
    ctx.set_line_width(2.4)
    ctx.set_source_rgba(*WOOD, 1)
    ctx.arc(c.cx - 4, 10, 4, 0, math.pi)
    ctx.stroke()
    ctx.move_to(c.cx, 10)
    ctx.line_to(c.cx, 15)
    ctx.stroke()


def back_door(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.30, 0.32, 0.26), panels=2)


def light_on_fire(level):
    def draw(c):
        ctx = c.ctx
        glow(ctx, c.cx, c.h * 0.55, c.w * 0.55, AMBER, 0.35 if level == "high" else 0.2)
    return draw


def barrel_glow(c):
    glow(c.ctx, c.cx, c.h * 0.6, c.w * 0.6, (1.0, 0.55, 0.2), 0.7)


def drum(c):
    ctx = c.ctx
    barrel(ctx, 4, 6, c.w - 8, c.h - 8, RUST)
    ellipse(ctx, c.cx, 8, c.w / 2 - 4, 4)
    fill(ctx, (0.9, 0.4, 0.1, 0.7))
    for k in range(6):
        circle(ctx, 12 + k * 7, 9 + (k % 2), 1.4)
        fill(ctx, YELLOW)


def flame_frame(n, lit):
    def draw(c):
        flames(c.ctx, c.cx, c.h - 1, c.w * 0.8, c.h * (0.95 if n == 1 else 0.8), seed=220 + n)
    return draw


def fire_escape(c):
    ctx = c.ctx
    for rx in (6, c.w - 6):
        ctx.rectangle(rx - 2, 0, 4, c.h)
        body(ctx, (0.16, 0.16, 0.18), rx - 2, 0, 4, c.h, 0.8)
    for k in range(10):
        y = 6 + k * (c.h - 12) / 9
        ctx.rectangle(6, y - 1.5, c.w - 12, 3)
        body(ctx, (0.22, 0.22, 0.25), 6, y, c.w - 12, 3, 0.5)


def right_light(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w * 0.9, (1, 0.95, 0.7), 0.7)
    circle(ctx, c.cx, c.cy, 6)
    fill(ctx, (1, 0.97, 0.8))


ART = {
    "images/background.png": background,
    "images/binDark.png": bin_dark,
    "images/lightOn.png": bin_lit,
    "images/wireBox.png": wire_box,
    "images/umbrella.png": umbrella,
    "images/backDoor.png": back_door,
    "images/lightOnFire-high.png": light_on_fire("high"),
    "images/lightOnFire-low.png": light_on_fire("low"),
    "images/barrelGlow.png": barrel_glow,
    "images/fire.png": drum,
    "fireAnimation/1.png": flame_frame(1, False),
    "fireAnimation/2.png": flame_frame(2, False),
    "fireAnimationLightOn/1.png": flame_frame(1, True),
    "fireAnimationLightOn/2.png": flame_frame(2, True),
    "images/fireEscape.png": fire_escape,
    "images/rightLight.png": right_light,
}
