"""The mail's login page once the code is in: the address filled in and one "Next" button."""

from artkit import *
from artkit.city_things import *

_choose = load_art(__file__.replace("login/art.py", "2fa/chooseDevice/art.py"))


def background(c, stage):
    ctx = c.ctx
    px, py, pw, ph, _ = _choose.page(c, "fenwoldMail", "")
    text(ctx, "Code accepted", 350, py + 30, 16, (0.15, 0.55, 0.25), SANS, True)
    text(ctx, "Signed in as", 350, py + 62, 11, FADED, SANS, False)
    rounded(ctx, 230, py + 70, 240, 30, 4)
    fill(ctx, WHITE, preserve=True)
    outline(ctx, 1.2, (0.45, 0.45, 0.5))
    ctx.new_path()
    text(ctx, "w.harlow@fenwoldmail.com", 242, py + 90, 12, INK, SANS, False, align="left")


ART = {"images/background.png": background, "images/nextPlate.png": _choose.next_plate,
       "images/next.png": _choose.next_pressed}
