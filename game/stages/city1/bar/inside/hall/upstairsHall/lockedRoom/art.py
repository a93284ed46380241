"""The locked room behind the hidden door: a long table with the diary on it, a poster dropped
on the floor, and the damaged phone (first blinking on the floor under the table, then on the
table with its screen)."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

TABLE_TOP = 218


def background(c, stage):
    ctx = c.ctx
    bar_room(ctx, c.w, c.h, back=(0.1, 0.12, 0.9, 0.62), wall=(0.30, 0.28, 0.24), seed=751)
    hanging_bulb(ctx, 330, 0, 20, 5)
    framed_picture(ctx, 470, 80, 46, 34, seed=752)
    # The long table the diary and the phone lie on, the floor under it in shadow.
    shadow(ctx, 305, 268, 140, 10)
    ctx.rectangle(175, TABLE_TOP, 260, 9)
    body(ctx, WOOD, 175, TABLE_TOP, 260, 9, 1.2)
    for lx in (182, 424):
        ctx.rectangle(lx, TABLE_TOP + 9, 7, 268 - TABLE_TOP - 9)
        body(ctx, WOOD_DARK, lx, TABLE_TOP + 9, 7, 60, 0.8)
    vignette(ctx, c.w, c.h, 0.55)


def diary(c):
    ctx = c.ctx
    polygon(ctx, [(4, c.h - 4), (c.w - 2, c.h - 8), (c.w - 8, 8), (8, 4)])
    body(ctx, (0.25, 0.12, 0.30), 0, 0, c.w, c.h, 1.2)
    ctx.rectangle(c.w * 0.45, 8, 3, c.h - 12)
    fill(ctx, BRASS)
    # A gilt clasp across the cover.
    ctx.rectangle(c.w * 0.7, c.h * 0.42, c.w * 0.28, c.h * 0.16)
    body(ctx, BRASS, c.w * 0.7, c.h * 0.42, c.w * 0.28, c.h * 0.16, 0.8)


def floor_poster(c):
    ctx = c.ctx
    polygon(ctx, [(4, 8), (c.w - 2, 2), (c.w - 6, c.h - 2), (0, c.h - 6)])
    fill(ctx, (0.88, 0.84, 0.70), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    ctx.rectangle(10, 8, c.w - 22, 10)
    fill(ctx, (0.10, 0.40, 0.24))
    text(ctx, "POKER NIGHT", c.w / 2 - 4, 16, 7, PARCHMENT, SANS, True, max_width=c.w - 26)
    for k in range(3):
        playing_card(ctx, 18 + k * 12, 21, 10, 13, "A", "Spades")


def phone_under(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, c.w * 0.5, (0.5, 0.8, 1.0), 0.6)
    polygon(ctx, [(4, c.h - 4), (c.w - 6, c.h - 2), (c.w - 2, 5), (8, 3)])
    body(ctx, (0.10, 0.10, 0.12), 0, 0, c.w, c.h, 1)
    polygon(ctx, [(8, c.h - 6), (c.w - 8, c.h - 4), (c.w - 5, 7), (10, 6)])
    fill(ctx, (0.6, 0.85, 1.0))


def phone(c):
    phone_body(c.ctx, 1, 1, c.w - 2, c.h - 2, cracked=True)


def tiny_screen(kind):
    def draw(c):
        ctx = c.ctx
        ctx.rectangle(0, 0, c.w, c.h)
        fill(ctx, PHONE_SCREEN if kind != "lowBattery" else (0.05, 0.05, 0.06))
        if kind == "lowBattery":
            ctx.rectangle(c.w * 0.25, c.h * 0.4, c.w * 0.45, c.h * 0.2)
            outline(ctx, 1.2, RED)
            ctx.new_path()
            ctx.rectangle(c.w * 0.28, c.h * 0.43, c.w * 0.08, c.h * 0.14)
            fill(ctx, RED)
            return
        ctx.rectangle(0, 0, c.w, c.h * 0.16)
        fill(ctx, {"home": GREEN, "carRepair": BLUE, "mind": (0.55, 0.20, 0.55)}[kind])
        for k in range(4):
            ctx.rectangle(c.w * 0.12, c.h * (0.3 + k * 0.15), c.w * (0.76 - 0.1 * (k % 2)), 1.5)
            fill(ctx, (0.4, 0.4, 0.45))
    return draw


ART = {
    "images/background.png": background,
    "images/diary.png": diary,
    "images/poster.png": floor_poster,
    "images/phoneUnderTable.png": phone_under,
    "images/phone.png": phone,
}
for k in ("home", "carRepair", "mind", "lowBattery"):
    ART[f"images/screen-{k}.png"] = tiny_screen(k)
