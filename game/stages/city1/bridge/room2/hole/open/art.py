"""The box from the hole, opened: a panel of four lamps and a push button under them."""

from artkit import *

LIT = [RED, YELLOW, GREEN, BLUE]


def background(c, stage):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, WOOD_DARK, 30, seed=241)
    rounded(ctx, c.cx - 200, c.cy - 150, 400, 290, 8)
    fill(ctx, linear(0, 30, 0, 330, [(0, (0.22, 0.06, 0.08)), (1, (0.12, 0.03, 0.05))]), preserve=True)
    outline(ctx, 2)
    ctx.new_path()
    pool_of_light(ctx, c.cx, c.cy, 260, 170, AMBER, 0.15)
    vignette(ctx, c.w, c.h, 0.7)


def panel(c, stage):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, c.h - 4, STEEL_DARK, r=8, rivets=True)
    for i in range(1, 5):
        x, y = stage.centre(f"light{i}", of="images/panel.png")
        lamp(ctx, x, y, 18, "dark", LIT[i - 1], kind="indicator")
        text(ctx, str(i), x, c.h - 8, 11, PARCHMENT, SANS, True)


def light(i):
    def draw(c):
        lamp(c.ctx, c.cx, c.cy, 18, "lit", LIT[i - 1], kind="indicator")
    return draw


def push(lit):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 2, 2, c.w - 4, c.h - 4, 6)
        body(ctx, STEEL_DARK, 2, 2, c.w - 4, c.h - 4, 1.2)
        button(ctx, c.cx, c.cy, c.h * 0.32, RED, lit=lit, pressed=lit, bezel=False)
    return draw


ART = {"images/background.png": background, "images/panel.png": panel,
       **{f"images/light{i}.png": light(i) for i in range(1, 5)},
       "images/button.png": push(True), "images/buttonRest.png": push(False)}
