"""The video recorder's front up close: the tape slot with its flap, the clock window, and the
four buttons (rec, play, stop, rewind) with a lamp under each that lights while it runs."""

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *

LABELS = {"rec": "REC", "play": "PLAY", "stop": "STOP", "rewind": "REW"}


def background(c, stage):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, WOOD_DARK, 40, seed=451)
    rounded(ctx, 100, 60, 500, 240, 8)
    body(ctx, (0.13, 0.13, 0.14), 100, 60, 500, 240, 1.6)
    ctx.rectangle(100, 280, 500, 4)
    fill(ctx, (0.3, 0.3, 0.32))
    # The clock window above the buttons.
    ctx.rectangle(390, 100, 170, 50)
    fill(ctx, (0.04, 0.07, 0.05), preserve=True)
    outline(ctx, 1, (0.3, 0.3, 0.32))
    ctx.new_path()
    text(ctx, "0:00", 475, 138, 30, (0.3, 1.0, 0.5), MONO, True)
    text(ctx, "VIDEO CASSETTE RECORDER", 250, 260, 12, (0.6, 0.6, 0.62), SANS, True)
    for n in range(4):
        x, y, w, h = stage.box("text", n + 1)
        circle(ctx, x + 8, y + h / 2, 3)
        fill(ctx, (0.25, 0.08, 0.06))
    vignette(ctx, c.w, c.h, 0.5)


def slot(c):
    ctx = c.ctx
    rounded(ctx, 2, 8, c.w - 4, c.h - 16, 3)
    fill(ctx, (0.03, 0.03, 0.04), preserve=True)
    outline(ctx, 1.2, (0.35, 0.35, 0.38))
    ctx.new_path()
    ctx.rectangle(10, 14, c.w - 20, c.h - 28)
    body(ctx, (0.20, 0.20, 0.22), 10, 14, c.w - 20, c.h - 28, 0.8)
    text(ctx, "\u23cf", c.w - 24, c.h * 0.64, 14, (0.7, 0.7, 0.72), SANS, True)


def tape(c):
    ctx = c.ctx
    ctx.rectangle(4, 0, c.w - 8, c.h)
    body(ctx, (0.08, 0.08, 0.09), 4, 0, c.w - 8, c.h, 1.2)
    ctx.rectangle(30, 4, c.w - 60, c.h * 0.5)
    fill(ctx, PAPER, preserve=True)
    outline(ctx, 0.6)
    ctx.new_path()
    text(ctx, "HOME VIDEO", c.cx, c.h * 0.42, c.h * 0.32, INK, SANS, True)


def plate(command):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 3, 3, c.w - 6, c.h - 6, 4)
        body(ctx, RED if command == "rec" else (0.55, 0.55, 0.58), 3, 3, c.w - 6, c.h - 6, 1)
        text(ctx, LABELS[command], c.cx, c.h * 0.62, 11, WHITE, SANS, True, max_width=c.w - 10)
    return draw


def pressed(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 4)
    fill(ctx, (1, 1, 1, 0.25), preserve=True)
    ctx.set_source_rgba(*AMBER, 1)
    ctx.set_line_width(2.5)
    ctx.stroke()


def lamp_on(c):
    ctx = c.ctx
    glow(ctx, 8, c.h / 2, 10, RED, 0.8)
    circle(ctx, 8, c.h / 2, 3.5)
    fill(ctx, (1.0, 0.3, 0.2))


ART = {"images/background.png": background, "images/slot.png": slot, "images/tape.png": tape,
       "images/button.png": pressed}
for _k in LABELS:
    ART[f"images/buttonPlate{_k}.png"] = plate(_k)
for _k, _f in (("rec", "Rec"), ("play", "Play"), ("stop", "Stop"), ("rewind", "Rewind")):
    ART[f"images/text{_f}.png"] = lamp_on
