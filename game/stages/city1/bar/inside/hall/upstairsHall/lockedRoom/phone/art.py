"""The damaged phone up close: the cracked handset, its message screens (the payment to
M.I.N.D., the garage's bill with his home address, a message from his father) and the home
screen's list of messages, with the back button under the screen."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

SCREENS = {
    "mind": ("M.I.N.D.", ["Payment received", "\u00a3 25,000.00", "Thank you. We will be in touch.", "- M.I.N.D."],
             (0.55, 0.20, 0.55)),
    "carRepair": ("Hargrove Car Repair", ["Your car is ready", "The bill is posted to your home:",
                                           "14 Harbour Road"], BLUE),
    "dad": ("Dad", ["Call me, son.", "(3 older messages deleted)"], (0.30, 0.45, 0.30)),
}


def background(c):
    backdrop(c.ctx, c.w, c.h, "wood", WOOD, seed=771)


def phone(c):
    phone_body(c.ctx, 1, 1, c.w - 2, c.h - 2, cracked=True)


def screen_of(kind):
    title, lines, colour = SCREENS[kind]
    return lambda c: phone_screen(c.ctx, 0, 0, c.w, c.h, title, lines, colour)


def home(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, PHONE_SCREEN)
    ctx.rectangle(0, 70, c.w, 18)
    fill(ctx, GREEN)
    text(ctx, "Messages", c.w / 2, 83, 11, WHITE, SANS, True)
    text(ctx, "Battery 3%", c.w / 2, 110, 10, RED, SANS, True)
    crack(ctx, c.w * 0.8, c.h * 0.85, c.w * 0.5, 772, 0.7, (0.55, 0.55, 0.6), 4)


def message(kind):
    title = SCREENS[kind][0]
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 1, 1, c.w - 2, c.h - 2, 4)
        body(ctx, (0.86, 0.88, 0.92), 1, 1, c.w - 2, c.h - 2, 1)
        circle(ctx, 14, c.cy, 8)
        fill(ctx, SCREENS[kind][2])
        text(ctx, title[0], 14, c.cy + 4, 10, WHITE, SANS, True)
        text(ctx, title, 28, c.cy - 1, 10, INK, SANS, True, align="left", max_width=c.w - 34)
        text(ctx, SCREENS[kind][1][0], 28, c.cy + 10, 8, (0.35, 0.35, 0.4), SANS, False, align="left",
             max_width=c.w - 34)
    return draw


def back_button(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, c.h / 2 - 1)
    body(ctx, (0.25, 0.25, 0.28), 1, 1, c.w - 2, c.h - 2, 1)
    text(ctx, "\u25c0 Back", c.cx, c.cy + 4, 11, WHITE, SANS, True)


ART = {
    "images/background.png": background,
    "images/phone.png": phone,
    "images/screen-home.png": home,
    "images/backButton.png": back_button,
}
for k in SCREENS:
    ART[f"images/screen-{k}.png"] = screen_of(k)
for k in ("carRepair", "dad"):
    ART[f"images/message-{k}.png"] = message(k)
