"""The code screen: six boxes the typed digits fill, a number pad and "Next"."""

from artkit import *
from artkit.city_things import *

_choose = load_art(__file__.replace("enterPin/art.py", "chooseDevice/art.py"))


def background(c, stage):
    ctx = c.ctx
    px, py, pw, ph, _ = _choose.page(c, "Enter the 6-digit code we sent you", "", top=2)
    for p in stage.props("output"):
        v = p["visual"]
        x, y = 350 + v["x"], 180 + v["y"]
        rounded(ctx, x - 16, y - 18, 32, 36, 3)
        fill(ctx, (0.14, 0.20, 0.32), preserve=True)
        outline(ctx, 1.2, (0.45, 0.45, 0.5))
        ctx.new_path()


def digit_plate(d):
    def draw(c):
        ui_button(c.ctx, 2, 2, c.w - 4, c.h - 4, d, colour=(0.86, 0.88, 0.92), ink=INK, size=16)
    return draw


def digit_pressed(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 4)
    fill(ctx, (0.2, 0.45, 0.85, 0.45))


ART = {"images/background.png": background, "images/digit.png": digit_pressed,
       "images/nextPlate.png": _choose.next_plate, "images/next.png": _choose.next_pressed}
for _d in "0123456789":
    ART[f"images/digitPlate{_d}.png"] = digit_plate(_d)
