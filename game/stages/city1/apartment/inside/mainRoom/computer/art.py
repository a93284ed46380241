"""The computer up close: the monitor's screen filling the view. Locked, it shows the login
window: a pad of twelve dots with the note to start the stroke on the pad beside the first dot,
and the "Remember me" box; unlocked, the desktop with the mail icon. The screen saver runs over
everything until it is touched."""

from artkit import *
from artkit.city_things import *

SCREEN_BOX = (350 - 240, 180 - 150, 480, 300)
DESKTOP = (0.16, 0.34, 0.46)


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, WOOD_DARK, plank=40, seed=301)
    x, y, w, h = SCREEN_BOX
    rounded(ctx, x - 18, y - 16, w + 36, h + 40, 10)
    body(ctx, (0.14, 0.14, 0.16), x - 18, y - 16, w + 36, h + 40, 1.6)
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x + w, y + h, [(0, lighter(DESKTOP, 0.15)), (1, darker(DESKTOP, 0.3))]))
    # Desktop wallpaper: soft hills.
    ctx.move_to(x, y + h * 0.75)
    ctx.curve_to(x + w * 0.3, y + h * 0.55, x + w * 0.6, y + h * 0.9, x + w, y + h * 0.65)
    ctx.line_to(x + w, y + h)
    ctx.line_to(x, y + h)
    ctx.close_path()
    fill(ctx, (0.12, 0.30, 0.28))
    # Task bar.
    ctx.rectangle(x, y + h - 16, w, 16)
    fill(ctx, (0.08, 0.10, 0.14, 0.9))
    text(ctx, "21:47", x + w - 24, y + h - 4, 10, WHITE, SANS, False)
    circle(ctx, x + w / 2, y + h + 12, 2)
    fill(ctx, GREEN)
    vignette(ctx, c.w, c.h, 0.5)


def mail_icon(c):
    ctx = c.ctx
    rounded(ctx, 8, 4, c.w - 16, c.h - 22, 6)
    body(ctx, (0.95, 0.55, 0.2), 8, 4, c.w - 16, c.h - 22, 1)
    rounded(ctx, 16, 14, c.w - 32, c.h - 42, 2)
    fill(ctx, WHITE, preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    ctx.move_to(16, 14)
    ctx.line_to(c.w / 2, 28)
    ctx.line_to(c.w - 16, 14)
    ctx.set_source_rgba(*INK, 1)
    ctx.set_line_width(1.2)
    ctx.stroke()
    text(ctx, "fenwoldMail", c.w / 2, c.h - 4, 9, WHITE, SANS, True, max_width=c.w)


def login_screen(c, stage):
    ctx = c.ctx
    px, py, pw, ph = window_chrome(ctx, 0, 0, c.w, c.h, "")
    # The pad the pattern is drawn on: its whole box takes the stroke.
    kx, ky, kw, kh = stage.box("keypad", of="images/loginScreen.png")
    text(ctx, "Start on the pad beside the first dot, then drag through the dots", c.w / 2, ky - 6, 10.5, INK, SANS,
         False, max_width=c.w - 20)
    rounded(ctx, kx, ky, kw, kh, 8)
    fill(ctx, (0.84, 0.87, 0.92), preserve=True)
    outline(ctx, 1, (0.5, 0.55, 0.65))
    ctx.new_path()
    # Remember me.
    tx, ty, tw, th = stage.box("tickPlate", of="images/loginScreen.png")
    text(ctx, "Remember me", tx + tw + 8, ty + th * 0.7, 13, INK, SANS, False, align="left")


def overlay(c):
    text(c.ctx, "Draw your pattern to log in", c.w / 2, c.h * 0.55, 12, WHITE, SANS, True, max_width=c.w)


def dot_plate(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, 8)
    fill(ctx, (0.35, 0.40, 0.50), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    circle(ctx, c.cx, c.cy, 3)
    fill(ctx, WHITE)


def dot_lit(c):
    ctx = c.ctx
    glow(ctx, c.cx, c.cy, 14, (0.3, 0.6, 1.0), 0.7)
    circle(ctx, c.cx, c.cy, 9)
    fill(ctx, (0.25, 0.55, 0.95), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    circle(ctx, c.cx, c.cy, 3.5)
    fill(ctx, WHITE)


def tick_box(c):
    ctx = c.ctx
    rounded(ctx, 3, 3, c.w - 6, c.h - 6, 2)
    fill(ctx, WHITE, preserve=True)
    outline(ctx, 1.2, (0.3, 0.3, 0.4))
    ctx.new_path()


def tick(c):
    ctx = c.ctx
    ctx.set_source_rgba(0.15, 0.55, 0.25, 1)
    ctx.set_line_width(3)
    ctx.move_to(6, c.h * 0.5)
    ctx.line_to(c.w * 0.42, c.h - 6)
    ctx.line_to(c.w - 4, 4)
    ctx.stroke()


def saver(n):
    def draw(c):
        ctx = c.ctx
        ctx.rectangle(0, 0, c.w, c.h)
        fill(ctx, (0.01, 0.01, 0.03))
        noise(ctx, 0, 0, c.w, c.h, 310 + n, 120, WHITE, 0.7, (0.3, 1.0))
        x, y = (90, 70) if n == 1 else (230, 150)
        rounded(ctx, x, y, 90, 36, 6)
        fill(ctx, (0.2, 0.5, 0.8, 0.8))
        text(ctx, "zzz", x + 45, y + 24, 16, WHITE, SANS, True)
        text(ctx, "Touch to wake", c.w / 2, c.h - 14, 11, FADED, SANS, False)
    return draw


ART = {"images/background.png": background, "images/fenwoldMailIcon.png": mail_icon, "images/loginScreen.png": login_screen,
       "images/overlay.png": overlay, "images/keypad.png": lambda c: None, "images/dot.png": dot_lit,
       "images/tickPlate.png": tick_box, "images/tick.png": tick,
       "screensaver/1.png": saver(1), "screensaver/2.png": saver(2)}
for _n in range(1, 13):
    ART[f"images/dotPlate{_n}.png"] = dot_plate
