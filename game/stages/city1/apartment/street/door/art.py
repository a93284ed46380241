"""The street door of the block up close: the door under its porch lamp and, beside it, the
keypad with one key missing (the key shows once it is put back)."""

from artkit import *
from artkit.city_things import *

_street = load_art(__file__.replace("door/art.py", "art.py"))


def background(c, stage):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, c.h, BRICK, brick=(40, 16), seed=131)
    ctx.rectangle(0, 300, c.w, 60)
    fill(ctx, (0.22, 0.22, 0.25))
    dx, dy, dw, dh = stage.box("door")
    ctx.rectangle(dx - 14, dy - 18, dw + 28, dh + 18)
    body(ctx, CONCRETE, dx - 14, dy - 18, dw + 28, dh + 18, 1.4)
    ctx.rectangle(dx - 26, dy + dh, dw + 52, 12)
    body(ctx, CONCRETE, dx - 26, dy + dh, dw + 52, 12, 1.2)
    plate(ctx, dx + dw / 2 - 30, dy - 16, 60, 12, "No. 14", BRASS)
    lamp(ctx, dx + dw + 30, dy + 10, 6, "lit", kind="cage")
    pool_of_light(ctx, dx + dw / 2, dy + dh / 2, 200, 140, AMBER, 0.25)
    kx, ky, kw, kh = stage.box("keypad")
    shadow(ctx, kx + kw / 2 + 3, ky + kh / 2 + 4, kw * 0.6, kh * 0.6, 0.4)
    vignette(ctx, c.w, c.h, 0.55)


def small_keypad(c, stage):
    ctx = c.ctx
    keys = ["1", "2", "3", "4", "", "6", "7", "8", "9", "", "0", ""]
    metal(ctx, 1, 1, c.w - 2, c.h - 2, STEEL_DARK, r=3, rivets=True)
    gw, gh = (c.w - 10) / 3, (c.h - 12) / 4
    for i, k in enumerate(keys):
        cx, cy = 5 + gw * (i % 3 + 0.5), 7 + gh * (i // 3 + 0.5)
        if i == 4:
            rounded(ctx, cx - 4, cy - 4, 8, 8, 1)
            fill(ctx, NIGHT)
        elif k:
            button(ctx, cx, cy, 4, colour=(0.8, 0.8, 0.78), square=True, label=k, bezel=False)


def key_back(c):
    button(c.ctx, c.cx, c.cy, c.w * 0.36, colour=(0.8, 0.8, 0.78), square=True, label="5", bezel=False)


ART = {
    "images/background.png": background,
    "images/door.png": _street.door_closed,
    "images/doorOpen.png": _street.door_open,
    "images/keypad.png": small_keypad,
    "images/button.png": key_back,
}
