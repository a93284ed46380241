"""The bar's main room: the quiz machine and the button panel on the left wall, the jukebox,
the counter with its bottles at the back, the pool table in front of it, the album hung by the
door to the hall."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = bar_room(ctx, c.w, c.h, back=(0.08, 0.14, 0.92, 0.68), seed=621)
    for k in range(4):
        hanging_bulb(ctx, 180 + k * 115, 0, 22 + (k % 2) * 8, 5)
    # The back bar behind the counter: shelves of bottles and a mirror.
    bx, by, bw, bh = stage.box("barCounter")
    ctx.rectangle(bx - 10, y0 + 20, bw + 20, by + 10 - y0 - 20)
    body(ctx, WOOD_DARK, bx - 10, y0 + 20, bw + 20, by + 10 - y0 - 20, 1)
    for sy in (y0 + 44, y0 + 70):
        shelf(ctx, bx - 6, sy, bw + 12, 3)
        bottles(ctx, bx - 2, sy, bw + 4, seed=int(sy) + 3, height=(10, 16))
    # A framed picture or two on the wallpaper.
    framed_picture(ctx, 300, 70, 44, 32, seed=622)
    # The button panel's mount and the quiz machine's shadow on the floor.
    for pid in ("quizMachine", "jukebox", "hallDoor"):
        px, py, pw, ph = stage.box(pid)
        shadow(ctx, px + pw / 2, py + ph, pw * 0.6, 5)
    px, py, pw, ph = stage.box("poolTable")
    shadow(ctx, px + pw / 2, py + ph, pw * 0.6, 7)
    pool_of_light(ctx, px + pw / 2, py + ph * 0.6, pw * 0.7, 20, AMBER, 0.3)
    vignette(ctx, c.w, c.h, 0.5)


def quiz_machine(c):
    """The quiz machine standing against the wall: its lit screen, buttons and the prize hatch."""
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 1, 1, w - 2, h - 2, 4)
    body(ctx, (0.20, 0.18, 0.45), 1, 1, w - 2, h - 2, 1.2)
    rounded(ctx, 4, 3, w - 8, 12, 2)
    fill(ctx, (0.95, 0.35, 0.55))
    text(ctx, "QUIZ", w / 2, 12.5, 9, WHITE, SANS, True, max_width=w - 10)
    screen(ctx, 6, 18, w - 12, 36, "on", lambda ctx, x, y, sw, sh: glow(ctx, x + sw / 2, y + sh / 2, sw * 0.6,
                                                                        (0.4, 0.6, 1.0), 0.5))
    for k, col in enumerate((RED, YELLOW, GREEN, BLUE)):
        button(ctx, 9 + k * (w - 18) / 3, 62, 3.5, col, bezel=False)
    hatch(ctx, w / 2 - 12, h * 0.85 - 8 - 1, 24, 16, "closed", STEEL_DARK)


def tap_to_begin(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 3)
    fill(ctx, (0.2, 0.3, 0.7, 0.6))
    text(ctx, "PLAY!", c.cx, c.cy + 3.5, 10, YELLOW, SANS, True, max_width=c.w - 4)


def quiz_hatch_lit(c):
    hatch(c.ctx, 1, 1, c.w - 2, c.h - 2, "open", STEEL_DARK, lit=True)


def button_panel(c):
    """The button panel on the wall: a small display over a keypad and the red button."""
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 1, 1, w - 2, h - 2, 3)
    body(ctx, STEEL_DARK, 1, 1, w - 2, h - 2, 1.2)
    rounded(ctx, 4, 4, w - 8, 17, 2)
    fill(ctx, (0.06, 0.14, 0.10), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    for r_ in range(3):
        for k in range(3):
            rounded(ctx, 6 + k * 8, 25 + r_ * 8, 6, 6, 1)
            body(ctx, (0.15, 0.15, 0.17), 6 + k * 8, 25 + r_ * 8, 6, 6, 0.5)
    button(ctx, w - 9, 36, 5, RED)


def jukebox(c):
    jukebox_front(c.ctx, 1, 1, c.w - 2, c.h - 2)


def bar_counter(c):
    counter_front(c.ctx, 2, 4, c.w - 4, c.h - 4, top=8)
    for k in range(3):
        beer_pump(c.ctx, c.w * 0.55 + k * 12, -6, 12, 22, k + 1)


def pool_table(c):
    ctx = c.ctx
    pool_table_side(ctx, 0, 0, c.w, c.h)
    for k, (bx, by) in enumerate(((0.4, 0.25), (0.46, 0.3), (0.52, 0.25), (0.58, 0.3))):
        circle(ctx, c.w * bx, c.h * by, 2.5)
        fill(ctx, BALL_COLOURS[k + 1])


def album(c):
    """The album on its shelf by the door, closed, its cover gilt-edged."""
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 2)
    body(ctx, (0.40, 0.12, 0.14), 2, 2, c.w - 4, c.h - 4, 1.2)
    ctx.rectangle(c.w - 7, 3, 3, c.h - 6)
    fill(ctx, PARCHMENT)
    rounded(ctx, 7, 7, c.w - 18, c.h - 14, 1)
    ctx.set_source_rgba(*BRASS, 1)
    ctx.set_line_width(1)
    ctx.stroke()
    text(ctx, "\u2665\u2663\u2666", c.w / 2 - 2, c.h / 2 + 3, 8, BRASS, SANS, True)


def hall_door(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.38, 0.20, 0.12), window=True, panels=1, sign="HALL")


ART = {
    "images/background.png": background,
    "images/quizMachine.png": quiz_machine,
    "images/tapToBegin.png": tap_to_begin,
    "images/quizMachineHatch.png": quiz_hatch_lit,
    "images/buttonPanel.png": button_panel,
    "images/jukebox.png": jukebox,
    "images/barCounter.png": bar_counter,
    "images/poolTable.png": pool_table,
    "images/album.png": album,
    "images/hallDoor.png": hall_door,
}
