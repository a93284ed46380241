"""The parcel box's keypad up close: a steel pad with a green display over ten keys, set in the
box's door. A key pressed lights up under the finger."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BOX = (0.30, 0.42, 0.50)
CAP = (0.82, 0.82, 0.78)


def background(c, stage):
    ctx = c.ctx
    metal(ctx, 0, 0, c.w, c.h, BOX, rivets=False)
    x, y, w, h = stage.box("keypad")
    # The door's edge and hinge, the slot below the pad.
    ctx.rectangle(x - 120, 14, w + 240, c.h - 28)
    outline(ctx, 2, NIGHT, 0.6)
    ctx.new_path()
    for hy in (40, c.h - 70):
        rounded(ctx, x - 128, hy, 10, 30, 2)
        body(ctx, STEEL_DARK, x - 128, hy, 10, 30, 0.8)
    plate(ctx, x + w + 30, y + 20, 90, 22, "PARCELS", STEEL, PARCHMENT)
    shadow(ctx, x + w / 2 + 5, y + h / 2 + 6, w * 0.55, h * 0.52, 0.5)
    pool_of_light(ctx, c.w * 0.42, c.h * 0.35, 300, 170, AMBER, 0.15)
    vignette(ctx, c.w, c.h, 0.55)


def pad(c, stage):
    ctx = c.ctx
    metal(ctx, 1, 1, c.w - 2, c.h - 2, STEEL_DARK, r=6, rivets=True)
    ox, oy, ow, oh = stage.box("output", of="images/keypad.png")
    rounded(ctx, 14, oy + oh / 2 - 16, c.w - 28, 32, 3)
    fill(ctx, (0.04, 0.09, 0.06), preserve=True)
    outline(ctx, 1.4)
    ctx.new_path()
    for b in stage.props("button"):
        v = b["visual"]
        bx = c.w / 2 + v["x"] - v["width"] / 2
        by = stage.box("keypad")[1]
        by = stage.height / 2 + v["y"] - v["height"] / 2 - by
        rounded(ctx, bx, by, v["width"], v["height"], 5)
        body(ctx, CAP, bx, by, v["width"], v["height"], 1)


def lit_key(value):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 0.5, 0.5, c.w - 1, c.h - 1, 5)
        body(ctx, lighter(GREEN, 0.35), 0.5, 0.5, c.w - 1, c.h - 1, 1)
        glow(ctx, c.cx, c.cy, c.w * 0.5, (0.6, 1, 0.6), 0.4)
        text(ctx, value, c.cx, c.cy + 5, 14, INK, SANS, True)
    return draw


ART = {"images/background.png": background, "images/keypad.png": pad}
for _v in "0123456789":
    ART[f"images/button{_v}.png"] = lit_key(_v)
