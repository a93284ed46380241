"""The mail's two-step sign-in: where to send the code. A drop-down box ("Choose a device")
opens into its three choices; the box shows the one chosen; "Next" goes on."""

from artkit import *
from artkit.city_things import *

_screen = load_art(__file__.replace("fenwoldMail/2fa/chooseDevice/art.py", "art.py"))


def page(c, title, subtitle, top=14):
    _screen.background(c)
    ctx = c.ctx
    x, y, w, h = _screen.SCREEN_BOX
    return window_chrome(ctx, x + 20, y + top, w - 40, h - 30 - top, title) + (subtitle,)


def background(c, stage):
    ctx = c.ctx
    px, py, pw, ph, _ = page(c, "fenwoldMail - sign in", "")
    text(ctx, "Where should we send your sign-in code?", 350, py + 20, 14, INK, SANS, True)
    dx, dy, dw, dh = stage.box("dropdown")
    drop_box(ctx, dx, dy, dw, dh, "Choose a device", placeholder=True)


def drop_box(ctx, x, y, w, h, label, placeholder=False, open_=False):
    rounded(ctx, x, y, w, h, 4)
    fill(ctx, WHITE if not open_ else (0.90, 0.94, 1.0), preserve=True)
    outline(ctx, 1.4, (0.2, 0.36, 0.62) if open_ else (0.45, 0.45, 0.5))
    ctx.new_path()
    text(ctx, label, x + 12, y + h * 0.66, h * 0.42, FADED if placeholder else INK, SANS, not placeholder, align="left")
    ax, ay = x + w - 20, y + h / 2
    if open_:
        polygon(ctx, [(ax - 6, ay + 3), (ax + 6, ay + 3), (ax, ay - 4)])
    else:
        polygon(ctx, [(ax - 6, ay - 3), (ax + 6, ay - 3), (ax, ay + 4)])
    fill(ctx, (0.2, 0.36, 0.62))


def boxed(label, open_=False):
    def draw(c):
        drop_box(c.ctx, 1, 1, c.w - 2, c.h - 2, label, open_=open_)
    return draw


def option(label, icon):
    def draw(c):
        ctx = c.ctx
        ctx.rectangle(1, 0, c.w - 2, c.h)
        fill(ctx, (0.97, 0.97, 0.99), preserve=True)
        outline(ctx, 0.8, (0.6, 0.6, 0.7))
        ctx.new_path()
        text(ctx, icon, 20, c.h * 0.68, c.h * 0.5, (0.2, 0.36, 0.62), SANS, True)
        text(ctx, label, 40, c.h * 0.66, c.h * 0.42, INK, SANS, False, align="left")
    return draw


def next_plate(c):
    ui_button(c.ctx, 1, 1, c.w - 2, c.h - 2, "Next")


def next_pressed(c):
    ui_button(c.ctx, 1, 1, c.w - 2, c.h - 2, "Next", colour=(0.12, 0.30, 0.60))


ART = {"images/background.png": background, "images/dropdown.png": boxed("Choose a device", open_=True),
       "images/phoneSelected.png": boxed("Phone"), "images/smartSelected.png": boxed("Smart device"),
       "images/emailSelected.png": boxed("E-mail address"),
       "images/optionPhone.png": option("Phone (ends 42)", "\u260e"),
       "images/optionSmart.png": option("Smart device (living room)", "\u25c9"),
       "images/optionEmail.png": option("E-mail address (w***@...)", "@"),
       "images/nextPlate.png": next_plate, "images/next.png": next_pressed}
