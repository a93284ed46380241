"""The flat's main room at night: the door to the hall on the left wall, a painting over the wall
safe, the computer on its desk, the television on a low cabinet with the recorder, the smart
speaker on a side table, the coffee table on the rug with its box and a pizza box, and the day's
newspapers on the floor by the sofa. Each paper opens a clipping held up over the room."""

import math

from artkit import *
from artkit.city_things import *
from artkit.flat_things import *

DESKTOP = (0.16, 0.34, 0.46)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = flat_room(c, back=(0.17, 0.2, 0.83, 0.68), wall=(0.46, 0.42, 0.36), seed=411)
    rug(ctx, 380, 300, 150, 34)
    # The desk under the computer.
    kx, ky, kw, kh = stage.box("computer")
    desk(ctx, kx - 20, ky + kh - 4, kw + 40, y1 - (ky + kh) + 16)
    # The low cabinet under the television, the recorder on its shelf.
    tx, ty, tw, th = stage.box("tv")
    low_cabinet(ctx, tx - 8, ty + th, tw + 16, y1 - (ty + th) + 22)
    video_recorder(ctx, tx + 12, ty + th + 12, tw - 24, 18)
    # A sofa along the left under the papers, seen from the side of the room.
    sofa(ctx, 150, 222, 130, 70, SOFA)
    shadow(ctx, 380, 312, 90, 8)
    vignette(ctx, c.w, c.h, 0.45)


def hall_door(c):
    door(c.ctx, 2, 2, c.w - 4, c.h - 2, "closed", colour=(0.52, 0.36, 0.24), panels=2)


def painting_crooked(c):
    ctx = c.ctx
    with saved(ctx):
        ctx.translate(c.cx, c.cy)
        ctx.rotate(math.radians(-3))
        ctx.translate(-c.cx, -c.cy)
        shadow(ctx, c.cx + 3, c.h - 6, c.w * 0.42, 4, 0.4)
        from artkit.city2_things import painting
        painting(ctx, 6, 5, c.w - 12, c.h - 10)


def safe_door(c, stage):
    ctx = c.ctx
    wall_safe(ctx, 0, 0, c.w, c.h)
    # The row of four stone sockets the pieces fill, on the part the painting leaves clear.
    for n in range(1, 5):
        x, y, w, h = stage.box("piece", n, of="images/safe.png")
        socket(ctx, x + w / 2, y + h / 2, w * 0.45)
    text(ctx, "SECURA", c.w / 2, c.h - 6, 7, (0.75, 0.76, 0.78), SANS, True)


def piece(c):
    stone_piece(c.ctx, c.cx, c.cy, c.w * 0.42)


def computer(c):
    ctx = c.ctx

    def desktop(ctx, x, y, w, h):
        ctx.rectangle(x, y, w, h)
        fill(ctx, linear(x, y, x + w, y + h, [(0, lighter(DESKTOP, 0.15)), (1, darker(DESKTOP, 0.3))]))
        rounded(ctx, x + 8, y + 8, 14, 11, 2)
        fill(ctx, (0.95, 0.55, 0.2))
        ctx.rectangle(x, y + h - 6, w, 6)
        fill(ctx, (0.08, 0.10, 0.14, 0.9))

    # The screen lies where the login and screen saver are laid over it.
    rounded(ctx, 4, 1, c.w - 8, 70, 4)
    body(ctx, (0.15, 0.15, 0.17), 4, 1, c.w - 8, 70, 1.3)
    desktop(ctx, 10, 5, c.w - 20, 60)
    ctx.rectangle(c.w / 2 - 7, 71, 14, 10)
    body(ctx, (0.15, 0.15, 0.17), c.w / 2 - 7, 71, 14, 10, 1)
    rounded(ctx, c.w / 2 - 26, 80, 52, 6, 2)
    body(ctx, (0.15, 0.15, 0.17), c.w / 2 - 26, 80, 52, 6, 1)
    # Keyboard.
    polygon(ctx, [(c.w * 0.2, c.h - 2), (c.w * 0.24, 84), (c.w * 0.76, 84), (c.w * 0.8, c.h - 2)])
    body(ctx, (0.75, 0.75, 0.72), c.w * 0.2, 84, c.w * 0.6, 6, 0.8)


def login(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.93, 0.94, 0.96))
    ctx.rectangle(0, 0, c.w, 9)
    fill(ctx, (0.20, 0.36, 0.62))
    for r in range(3):
        for k in range(4):
            circle(ctx, c.w / 2 - 18 + k * 12, 22 + r * 11, 2.6)
            fill(ctx, (0.35, 0.40, 0.50))


def screensaver(n):
    def draw(c):
        ctx = c.ctx
        ctx.rectangle(0, 0, c.w, c.h)
        fill(ctx, (0.01, 0.01, 0.03))
        noise(ctx, 0, 0, c.w, c.h, 420 + n, 40, WHITE, 0.7, (0.3, 0.9))
        x, y = (14, 12) if n == 1 else (52, 34)
        rounded(ctx, x, y, 34, 14, 3)
        fill(ctx, (0.95, 0.55, 0.2))
        text(ctx, "fenwold", x + 17, y + 10, 7, WHITE, SANS, True)
    return draw


def coffee_table(c):
    ctx = c.ctx
    table_top = 16
    polygon(ctx, [(10, table_top + 12), (22, table_top), (c.w - 22, table_top), (c.w - 10, table_top + 12)])
    body(ctx, (0.50, 0.32, 0.20), 10, table_top, c.w - 20, 12, 1.2)
    ctx.rectangle(10, table_top + 12, c.w - 20, 5)
    body(ctx, WOOD_DARK, 10, table_top + 12, c.w - 20, 5, 1)
    for lx in (16, c.w - 24):
        ctx.rectangle(lx, table_top + 17, 8, c.h - table_top - 17)
        body(ctx, WOOD_DARK, lx, table_top + 17, 8, c.h - table_top - 17, 1)
    # The pizza box on the left, the small locked box on the right.
    pizza_box(ctx, 30, 6, 52, 18)
    box(ctx, 104, 4, 32, 20, "closed", (0.45, 0.28, 0.16), lid=0.35, metal_edges=False)
    for k in range(3):
        ctx.rectangle(109 + k * 8, 13, 6, 5)
        fill(ctx, BRASS)


def box_open(c):
    ctx = c.ctx
    box(ctx, 4, 10, 32, 12, "open", (0.45, 0.28, 0.16), lid=0.35, metal_edges=False)


def tv_set(c):
    tv(c.ctx, 2, 2, c.w - 4, c.h - 4, "off", legs=False)


def side_table(c):
    ctx = c.ctx
    ctx.rectangle(3, 2, c.w - 6, 8)
    body(ctx, (0.50, 0.32, 0.20), 3, 2, c.w - 6, 8, 1.2)
    for lx in (8, c.w - 14):
        ctx.rectangle(lx, 10, 6, c.h - 10)
        body(ctx, WOOD_DARK, lx, 10, 6, c.h - 10, 1)
    ctx.rectangle(8, c.h * 0.6, c.w - 16, 4)
    fill(ctx, WOOD_DARK)
    # The speaker's charging lead down the leg to the wall.
    cable(ctx, [(c.w / 2, 4), (c.w - 8, 16), (c.w - 4, c.h)], 1.2)


def speaker(c):
    smart_speaker(c.ctx, c.cx, c.h - 1, c.w - 4, c.h - 3)


def flash(on):
    return lambda c: speaker_ring(c, on)


def pin(c):
    ctx = c.ctx
    rounded(ctx, 1, 1, c.w - 2, c.h - 2, 4)
    fill(ctx, (0.04, 0.10, 0.16, 0.92), preserve=True)
    outline(ctx, 1, (0.3, 0.75, 1.0))
    ctx.new_path()
    text(ctx, "804736", c.cx, c.h * 0.78, c.h * 0.7, (0.6, 0.9, 1.0), MONO, True, max_width=c.w - 6)


def newspaper(c):
    ctx = c.ctx
    polygon(ctx, [(2, c.h - 3), (8, 3), (c.w - 4, 5), (c.w - 2, c.h - 2)])
    fill(ctx, (0.88, 0.86, 0.80), preserve=True)
    outline(ctx, 0.8)
    ctx.new_path()
    text(ctx, "NEWS", c.cx + 1, 12, 7, INK, SERIF, True)
    for k in range(3):
        ctx.rectangle(9, 16 + k * 4, c.w - 18, 1.5)
        fill(ctx, (0.3, 0.3, 0.3, 0.6))


CLIPPINGS = {
    1: ("Car found in river", "Divers brought up a red saloon from the river by the old bridge on Tuesday. "
        "Police have not named the owner and ask anyone who saw it that night to come forward.", "water"),
    2: ("Bar owner denies all", "The owner of a bar on the east side says the rumours of card games "
        "upstairs are nonsense. \"We serve drinks, not debts,\" he told us at the door.", "city"),
    3: ("Bridge works delayed", "The repairs to the old bridge are a year behind. The tunnel beneath "
        "stays shut; the council warns people to keep away from the site at night.", "bridge"),
}


def clipping(n):
    def draw(c):
        ctx = c.ctx
        title, words, scene = CLIPPINGS[n]
        shadow(ctx, c.cx + 6, c.h - 6, c.w * 0.45, 6, 0.5)
        polygon(ctx, [(6, 8), (c.w - 4, 3), (c.w - 8, c.h - 5), (3, c.h - 9)])
        fill(ctx, (0.92, 0.90, 0.84), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
        text(ctx, "THE CITY POST", c.cx, 24, 11, FADED, SERIF, True)
        text(ctx, title, c.cx, 50, 22, INK, SERIF, True, max_width=c.w - 30)
        with saved(ctx):
            ctx.rectangle(18, 62, 110, 80)
            ctx.clip()
            photo_scene(ctx, 18, 62, 110, 80, scene)
        ctx.rectangle(18, 62, 110, 80)
        outline(ctx, 0.8)
        text_block(ctx, words, 136, 60, c.w - 154, 110, 12, INK, SERIF, False, align="left", valign="top")
        for k in range(4):
            ctx.rectangle(18, 156 + k * 12, c.w - 36 - (60 if k == 3 else 0), 2)
            fill(ctx, (0.3, 0.3, 0.3, 0.35))
    return draw


ART = {
    "images/background.png": background,
    "images/hallDoor.png": hall_door,
    "images/painting.png": painting_crooked,
    "images/safe.png": safe_door,
    "images/piece.png": piece,
    "images/computer.png": computer,
    "images/login.png": login,
    "screensaver/1.png": screensaver(1),
    "screensaver/2.png": screensaver(2),
    "images/coffeeTable.png": coffee_table,
    "images/boxOpen.png": box_open,
    "images/tv.png": tv_set,
    "images/smartDevice.png": side_table,
    "images/speaker.png": speaker,
    "images/pin.png": pin,
    "images/flash-on.png": flash(True),
    "images/flash-off.png": flash(False),
    "images/newspaper.png": newspaper,
    "images/clipping1.png": clipping(1),
    "images/clipping2.png": clipping(2),
    "images/clipping3.png": clipping(3),
}
