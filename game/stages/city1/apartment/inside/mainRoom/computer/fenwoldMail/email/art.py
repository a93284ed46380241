"""The mailbox: the Inbox and Sent tabs down the left, the open folder's message on the right,
a close button in the corner."""

from artkit import *
from artkit.city_things import *

_choose = load_art(__file__.replace("email/art.py", "2fa/chooseDevice/art.py"))


def background(c, stage):
    _choose.page(c, "fenwoldMail - mailbox", "")


def tab_plate(label):
    def draw(c):
        ui_button(c.ctx, 1, 1, c.w - 2, c.h - 2, label, colour=(0.86, 0.88, 0.92), ink=INK, size=14)
    return draw


def tab_on(label):
    def draw(c):
        ui_button(c.ctx, 1, 1, c.w - 2, c.h - 2, label, colour=(0.20, 0.36, 0.62), size=14)
    return draw


def close_plate(c):
    ui_button(c.ctx, 2, 2, c.w - 4, c.h - 4, "\u2715", colour=(0.75, 0.22, 0.2), size=16)


def close_on(c):
    ui_button(c.ctx, 2, 2, c.w - 4, c.h - 4, "\u2715", colour=(0.5, 0.1, 0.1), size=16)


def message(folder, who, subject, body_text):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 0, 0, c.w, c.h, 3)
        fill(ctx, WHITE, preserve=True)
        outline(ctx, 1, (0.5, 0.5, 0.6))
        ctx.new_path()
        text(ctx, folder, 12, 22, 15, (0.20, 0.36, 0.62), SANS, True, align="left")
        ctx.rectangle(10, 30, c.w - 20, 1)
        fill(ctx, (0.7, 0.7, 0.75))
        text(ctx, who, 12, 52, 12, INK, SANS, True, align="left", max_width=c.w - 24)
        text(ctx, subject, 12, 70, 12, FADED, SANS, False, align="left", max_width=c.w - 24)
        text_block(ctx, body_text, 12, 86, c.w - 24, 100, 15, INK, SANS, False, align="left", valign="top")
    return draw


ART = {"images/background.png": background, "images/buttonPlateclose.png": close_plate, "images/close.png": close_on,
       "images/buttonPlateinbox.png": tab_plate("Inbox"), "images/tabInbox.png": tab_on("Inbox"),
       "images/buttonPlatesent.png": tab_plate("Sent"), "images/tabSent.png": tab_on("Sent"),
       "images/inbox.png": message("Inbox", "From: M.", "Tonight", "Meet me at the bar on the corner."),
       "images/sent.png": message("Sent", "To: M.", "Re: Tonight", "See you at the bar tonight.")}
