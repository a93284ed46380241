"""The flat's hall: the way back to the main room on the left, the bedroom door, a picture, the
locked investigation room door with its warning sign, the bathroom door, and a diary on the side
table by the wall (opened, it fills the view)."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *
from artkit.city2_things import lamp_shade

BACK = (0.06, 0.08, 0.94, 0.74)
WALL = (0.56, 0.50, 0.44)
DOOR = (0.82, 0.80, 0.74)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = room(ctx, c.w, c.h, BACK, WALL, (0.40, 0.26, 0.16), seed=211,
                          wall_fn=wallpaper((0.52, 0.48, 0.40)),
                          floor_fn=lambda ctx, x, y, w, h: planks(ctx, x, y, w, h, (0.44, 0.28, 0.16), 12, seed=212))
    skirting(ctx, x0, y1 - 6, x1 - x0, 6, (0.86, 0.84, 0.78))
    # A runner down the hall.
    polygon(ctx, [(x0 + 140, y1), (x1 - 140, y1), (x1 - 40, c.h), (x0 + 40, c.h)])
    body(ctx, (0.40, 0.14, 0.16), x0 + 40, y1, x1 - x0 - 80, c.h - y1, 1)
    # The side table the diary lies on.
    bx, by, bw, bh = stage.box("book")
    table_top = by + bh - 3
    ctx.rectangle(bx - 24, table_top, bw + 48, 6)
    body(ctx, WOOD_DARK, bx - 24, table_top, bw + 48, 6, 1)
    for lx in (bx - 18, bx + bw + 14):
        ctx.rectangle(lx, table_top + 6, 4, c.h - table_top)
        body(ctx, WOOD_DARK, lx, table_top + 6, 4, c.h - table_top, 0.8)
    # Door frames round each door prop, so the opening reads even when a door stands open.
    for pid in ("bedroomDoor", "noEntry", "bathroomDoor"):
        x, y, w, h = stage.box(pid)
        ctx.rectangle(x - 5, y - 5, w + 10, h + 5)
        body(ctx, DOOR, x - 5, y - 5, w + 10, h + 5, 1)
    # The archway back into the main room.
    mx, my, mw, mh = stage.box("mainRoom")
    ctx.rectangle(mx - 6, my - 6, mw + 12, mh + 6)
    body(ctx, DOOR, mx - 6, my - 6, mw + 12, mh + 6, 1)
    ax, ay, aw, ah = stage.box("art")
    shadow(ctx, ax + aw / 2 + 3, ay + ah / 2 + 4, aw * 0.55, ah * 0.55, 0.4)
    ctx.move_to(c.w / 2, 0)
    ctx.line_to(c.w / 2, y0 - 8)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(1)
    ctx.stroke()
    lamp_shade(ctx, c.w / 2, y0 - 8, 30)
    pool_of_light(ctx, c.w / 2, y0 + 60, 260, 140, AMBER, 0.22)
    vignette(ctx, c.w, c.h, 0.5)


def main_room(c):
    """The doorway back into the main room: its light spilling through."""
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, c.h, [(0, (0.62, 0.52, 0.38)), (1, (0.34, 0.26, 0.20))]))
    glow(ctx, c.w / 2, c.h * 0.3, c.w, AMBER, 0.5)
    polygon(ctx, [(0, c.h), (c.w * 0.2, c.h * 0.8), (c.w, c.h * 0.8), (c.w, c.h)])
    fill(ctx, (0.30, 0.20, 0.14))
    arrow(ctx, c.w * 0.8, c.h * 0.55, c.w * 0.2, c.h * 0.55, 4, PARCHMENT)


def plain_door(colour, sign_words=None, sign_colour=None):
    def draw(c):
        ctx = c.ctx
        door(ctx, 0, 0, c.w, c.h, "closed", colour=colour, frame=DOOR, panels=2)
        if sign_words:
            sign(ctx, c.w * 0.14, c.h * 0.18, c.w * 0.72, c.h * 0.14, sign_words, colour=sign_colour)
    return draw


def no_entry(c):
    ctx = c.ctx
    door(ctx, 0, 0, c.w, c.h, "closed", colour=(0.34, 0.30, 0.28), frame=DOOR, panels=2)
    sign(ctx, c.w * 0.1, c.h * 0.14, c.w * 0.8, c.h * 0.16, "KEEP OUT", colour=(0.70, 0.12, 0.10))
    padlock(ctx, c.w * 0.78, c.h * 0.5, c.w * 0.14, "locked")


def door_open(c):
    door(c.ctx, 0, 0, c.w, c.h, "open", colour=(0.34, 0.30, 0.28), frame=DOOR,
         beyond=lambda ctx, x, y, w, h: investigation_beyond(ctx, x, y, w, h))


def investigation_beyond(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0.08, 0.08, 0.10))
    ctx.rectangle(x + w * 0.15, y + h * 0.2, w * 0.7, h * 0.3)
    fill(ctx, (0.50, 0.36, 0.24))
    for k in range(4):
        ctx.rectangle(x + w * (0.2 + k * 0.15), y + h * (0.24 + (k % 2) * 0.1), w * 0.1, h * 0.08)
        fill(ctx, PAPER)
    ctx.move_to(x + w * 0.2, y + h * 0.28)
    ctx.line_to(x + w * 0.75, y + h * 0.42)
    ctx.set_source_rgba(*RED, 1)
    ctx.set_line_width(0.8)
    ctx.stroke()


def art(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    body(ctx, BRASS, 0, 0, c.w, c.h, 1)
    seascape(ctx, 4, 4, c.w - 8, c.h - 8)


def seascape(ctx, x, y, w, h):
    """A small oil of a lighthouse on a headland at dusk."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h * 0.6, [(0, (0.85, 0.55, 0.40)), (1, (0.95, 0.80, 0.55))]))
    ctx.rectangle(x, y + h * 0.6, w, h * 0.4)
    fill(ctx, linear(x, y + h * 0.6, x, y + h, [(0, (0.20, 0.35, 0.50)), (1, (0.10, 0.18, 0.30))]))
    polygon(ctx, [(x, y + h * 0.75), (x + w * 0.2, y + h * 0.5), (x + w * 0.45, y + h * 0.58), (x + w * 0.5, y + h * 0.8),
                  (x, y + h * 0.85)])
    fill(ctx, (0.25, 0.30, 0.18))
    ctx.rectangle(x + w * 0.22, y + h * 0.22, w * 0.06, h * 0.3)
    fill(ctx, WHITE)
    ctx.rectangle(x + w * 0.22, y + h * 0.30, w * 0.06, h * 0.05)
    fill(ctx, RED)
    glow(ctx, x + w * 0.25, y + h * 0.2, w * 0.12, YELLOW, 0.8)
    circle(ctx, x + w * 0.75, y + h * 0.45, w * 0.08)
    fill(ctx, (1.0, 0.85, 0.5))


def book(c):
    ctx = c.ctx
    shadow(ctx, c.cx, c.h - 3, c.w * 0.45, 3, 0.5)
    with saved(ctx):
        ctx.translate(c.cx, c.cy)
        ctx.rotate(math.radians(-8))
        rounded(ctx, -c.w * 0.4, -c.h * 0.32, c.w * 0.8, c.h * 0.6, 1.5)
        body(ctx, (0.42, 0.14, 0.12), -c.w * 0.4, -c.h * 0.32, c.w * 0.8, c.h * 0.6, 1)
        ctx.rectangle(c.w * 0.3, -c.h * 0.32, c.w * 0.06, c.h * 0.6)
        fill(ctx, BRASS)
        ctx.rectangle(-c.w * 0.38, c.h * 0.22, c.w * 0.74, c.h * 0.06)
        fill(ctx, PAPER)


DIARY_LEFT = ("Mon - Followed him from the docks again. Same car, same route. "
              "He never looks back.\n\nThu - Moved the files into the back room and locked it.")
DIARY_RIGHT = ("Sat - The photos are on the board now. It all fits.\n\n"
               "The investigation room stays locked. Nobody goes in there. Not even her.")


def diary(c):
    """The diary lying open: two pages of close handwriting."""
    ctx = c.ctx
    shadow(ctx, c.cx + 8, c.cy + 10, c.w * 0.48, c.h * 0.46, 0.6)
    rounded(ctx, 2, 6, c.w - 4, c.h - 10, 6)
    body(ctx, (0.42, 0.14, 0.12), 2, 6, c.w - 4, c.h - 10, 1.4)
    for side, words in ((0, DIARY_LEFT), (1, DIARY_RIGHT)):
        px = 12 + side * (c.w / 2 - 10)
        paper(ctx, px, 12, c.w / 2 - 14, c.h - 24, None, colour=(0.95, 0.92, 0.82), lined=True, shadow_alpha=0.0)
        text_block(ctx, words, px + 12, 24, c.w / 2 - 38, c.h - 48, 14, (0.12, 0.16, 0.40), SERIF, False, "left",
                   valign="top")
    ctx.rectangle(c.w / 2 - 2, 10, 4, c.h - 20)
    fill(ctx, (0, 0, 0, 0.25))


ART = {
    "images/background.png": background,
    "images/mainRoom.png": main_room,
    "images/bedroomDoor.png": plain_door((0.80, 0.78, 0.70)),
    "images/bathroomDoor.png": plain_door((0.80, 0.78, 0.70)),
    "images/art.png": art,
    "images/noEntry.png": no_entry,
    "images/doorOpen.png": door_open,
    "images/book.png": book,
    "images/diary.png": diary,
}
