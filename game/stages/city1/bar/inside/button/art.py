"""The button panel up close: its display over a keypad of ten keys (a pressed key lights up
with its digit), the big red button on its own mount, and the hatch beside it that opens on
the right code."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c):
    backdrop(c.ctx, c.w, c.h, "wall", BAR_WALL, seed=631)
    wallpaper(BAR_WALL)(c.ctx, 0, 0, c.w, c.h)
    c.ctx.rectangle(0, 0, c.w, c.h)
    fill(c.ctx, radial(c.w * 0.45, c.h * 0.4, c.w * 0.6, [(0, BLACK, 0.1), (1, BLACK, 0.6)]))


def panel(c, stage):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 8)
    body(ctx, STEEL_DARK, 2, 2, c.w - 4, c.h - 4, 1.6)
    for sx, sy in ((9, 9), (c.w - 9, 9), (9, c.h - 9), (c.w - 9, c.h - 9)):
        circle(ctx, sx, sy, 2.2)
        fill(ctx, STEEL)
    # The display the typed code shows on.
    sx, sy, sw, sh = 18, 6, c.w - 36, 31
    rounded(ctx, sx, sy, sw, sh, 3)
    fill(ctx, (0.04, 0.12, 0.08), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    # A dark key cap under each digit the panel labels.
    for p in stage.props("keyLabel"):
        v = p["visual"]
        kx = c.w / 2 + v["x"] - 18
        ky = c.h / 2 + 10 + v["y"] - 18
        rounded(ctx, kx, ky, 36, 36, 5)
        body(ctx, (0.14, 0.14, 0.16), kx, ky, 36, 36, 1.2)


def key_lit(label):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 2, 2, c.w - 4, c.h - 4, 5)
        glow(ctx, c.cx, c.cy, c.w * 0.7, GREEN, 0.5)
        rounded(ctx, 2, 2, c.w - 4, c.h - 4, 5)
        body(ctx, lighter(GREEN, 0.2), 2, 2, c.w - 4, c.h - 4, 1.2)
        text(ctx, label, c.cx, c.cy + 5, 14, WHITE, SANS, True)
    return draw


def red_base(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 6)
    body(ctx, (0.22, 0.22, 0.24), 1, 1, c.w - 2, c.h - 2, 1.4)
    button(ctx, c.cx, c.cy, c.w * 0.36, RED)


def red_pressed(c):
    button(c.ctx, c.cx, c.cy, c.w * 0.4, RED, lit=True, pressed=True, bezel=False)


ART = {
    "images/background.png": background,
    "images/panel.png": panel,
    "images/redButtonBase.png": red_base,
    "images/buttonRed.png": red_pressed,
    "images/hatchDoor.png": hatch_closed,
    "images/hatch.png": hatch_open,
    "images/key.png": hatch_key,
}
for d in "0123456789":
    ART[f"images/button{d}.png"] = key_lit(d)
