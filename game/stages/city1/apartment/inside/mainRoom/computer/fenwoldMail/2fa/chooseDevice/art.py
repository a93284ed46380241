"""The mail's two-step sign-in: where to send the code. A drop-down box ("Choose a device")
opens into its three choices (the opened list is one picture, the choices light as they are
pressed); the box shows the one chosen; "Next" goes on."""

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
    dx, dy, dw, dh = stage.box("phone-selected")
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


OPTIONS = (("Phone (ends 42)", "\u260e"), ("Smart device (living room)", "\u25c9"), ("E-mail address (w***@...)", "@"))


def option_row(ctx, x, y, w, h, label, icon, lit=False):
    ctx.rectangle(x + 1, y, w - 2, h)
    fill(ctx, (0.78, 0.86, 1.0) if lit else (0.97, 0.97, 0.99), preserve=True)
    outline(ctx, 0.8, (0.2, 0.36, 0.62) if lit else (0.6, 0.6, 0.7))
    ctx.new_path()
    text(ctx, icon, x + 20, y + h * 0.68, h * 0.5, (0.2, 0.36, 0.62), SANS, True)
    text(ctx, label, x + 40, y + h * 0.66, h * 0.42, INK, SANS, lit, align="left", max_width=w - 50)


def opened_list(c, stage):
    # The box at the top of the picture, opened, and the three choices hanging under it where the
    # choices' own props lie.
    ctx = c.ctx
    drop_box(ctx, 1, 1, c.w - 2, 34, "Choose a device", open_=True)
    shadow(ctx, c.cx, c.h - 2, c.w * 0.48, 5, 0.3)
    for n, device in enumerate(("phone", "smart", "email")):
        x, y, w, h = stage.box("dropdown-" + device, of="images/dropdown.png")
        option_row(ctx, x, y, w, h, *OPTIONS[n])


def option(n):
    def draw(c):
        option_row(c.ctx, 0, 0, c.w, c.h, *OPTIONS[n], lit=True)
    return draw


def next_plate(c):
    ui_button(c.ctx, 1, 1, c.w - 2, c.h - 2, "Next")


def next_pressed(c):
    ui_button(c.ctx, 1, 1, c.w - 2, c.h - 2, "Next", colour=(0.12, 0.30, 0.60))


ART = {"images/background.png": background, "images/dropdown.png": opened_list,
       "images/phoneSelected.png": boxed("Phone"), "images/smartSelected.png": boxed("Smart device"),
       "images/emailSelected.png": boxed("E-mail address"),
       "images/optionPhone.png": option(0), "images/optionSmart.png": option(1),
       "images/optionEmail.png": option(2),
       "images/nextPlate.png": next_plate, "images/next.png": next_pressed}
