"""The apartment block's foyer: parcel box with its little display, the mailboxes with a notepad
hung under them, the residents' board, the door mat, the lift, and the stairs up and down with the
flickering bulb over them."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

BACK = (0.08, 0.10, 0.92, 0.67)


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = landing(ctx, c.w, c.h, BACK, seed=84)
    # The stairwell's opening on the right: the flight up continues down to the floor.
    sx, sy, sw, sh = stage.box("steps")
    ctx.rectangle(sx - 6, sy - 14, sw + 12, y1 - sy + 14)
    fill(ctx, (0.06, 0.06, 0.07))
    flight_up(ctx, sx, sy + sh - 4, sw, y1 - sy - sh + 4, rail=False)
    ceiling_bulb(ctx, *stage.centre("stairLight"), r=5, lit=False)
    arrow_sign(ctx, sx - 4, sy - 34, 52, 14, "Flats", "up")
    # The parcel box's code display, set in the wall above it.
    ox, oy = stage.centre("output")
    rounded(ctx, ox - 34, oy - 13, 68, 26, 3)
    body(ctx, STEEL_DARK, ox - 34, oy - 13, 68, 26, 1)
    rounded(ctx, ox - 29, oy - 10, 58, 20, 2)
    fill(ctx, (0.05, 0.10, 0.07))
    px, py, pw, ph = stage.box("parcelbox")
    shadow(ctx, px + pw / 2, py + ph + 2, pw * 0.6, 4, 0.4)
    # The notepad on its string under the mailboxes, plain until something is rubbed over it.
    nx, ny, nw, nh = stage.box("notepadEtched")
    ctx.move_to(nx + nw / 2, ny - 4)
    ctx.line_to(nx + nw / 2, ny + 2)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(0.8)
    ctx.stroke()
    paper(ctx, nx + 1, ny + 1, nw - 2, nh - 2, None, colour=(0.93, 0.90, 0.62), lined=True, shadow_alpha=0.35)
    lift_landing(ctx, stage)
    # The street door behind the viewer throws light across the mat.
    pool_of_light(ctx, stage.centre("floorboard")[0], y1 + 40, 120, 30, AMBER, 0.18)
    lamp_pos = (c.w * 0.45, y0 + 6)
    ctx.move_to(lamp_pos[0], 0)
    ctx.line_to(lamp_pos[0], lamp_pos[1])
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.stroke()
    lamp(ctx, lamp_pos[0], lamp_pos[1] + 4, 5, "lit", kind="cage")
    pool_of_light(ctx, c.w * 0.45, y0 + 80, 220, 110, AMBER, 0.16)
    vignette(ctx, c.w, c.h, 0.5)


def parcelbox(c):
    """A steel parcel locker with a keypad and a slot."""
    ctx = c.ctx
    metal(ctx, 1, 1, c.w - 2, c.h - 2, (0.30, 0.42, 0.50), r=2, rivets=True)
    ctx.rectangle(6, 6, c.w - 12, c.h - 12)
    outline(ctx, 1, NIGHT, 0.6)
    ctx.new_path()
    keypad(ctx, c.w * 0.55, c.h * 0.22, c.w * 0.34, c.h * 0.42, keys=("", "", "", "", "", "", "", "", "", "", "", ""),
           colour=STEEL_DARK)
    ctx.rectangle(c.w * 0.14, c.h * 0.74, c.w * 0.5, 3)
    fill(ctx, NIGHT)
    text(ctx, "PARCELS", c.w * 0.3, c.h * 0.2, 6, PARCHMENT, SANS, True, max_width=c.w * 0.36)
    rounded(ctx, c.w * 0.14, c.h * 0.42, 6, 14, 1)
    body(ctx, STEEL, c.w * 0.14, c.h * 0.42, 6, 14, 0.6)


def mailboxes(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 2)
    body(ctx, WOOD_DARK, 0, 0, c.w, c.h, 1)
    cols, rows = 3, 3
    gw, gh = (c.w - 6) / cols, (c.h - 6) / rows
    for i in range(cols):
        for j in range(rows):
            x, y = 3 + i * gw + 1, 3 + j * gh + 1
            ctx.rectangle(x, y, gw - 2, gh - 2)
            body(ctx, BRASS, x, y, gw - 2, gh - 2, 0.6)
            ctx.rectangle(x + 3, y + 3, gw - 8, 2)
            fill(ctx, NIGHT)
            ctx.rectangle(x + gw * 0.3, y + gh * 0.5, gw * 0.4, 3)
            fill(ctx, PAPER)


def notepad_etched(c):
    ctx = c.ctx
    paper(ctx, 1, 1, c.w - 2, c.h - 2, None, colour=(0.93, 0.90, 0.62), lined=False, shadow_alpha=0.35)
    rubbing(ctx, 2, 3, c.w - 4, c.h - 6, "7391")


def members_board(c):
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 2)
    body(ctx, WOOD_DARK, 0, 0, c.w, c.h, 1)
    ctx.rectangle(3, 3, c.w - 6, c.h - 6)
    fill(ctx, (0.62, 0.46, 0.30))
    noise(ctx, 3, 3, c.w - 6, c.h - 6, 85, 120, BLACK, 0.15)
    for k, (x, y, col) in enumerate([(6, 6, PAPER), (26, 8, (0.95, 0.85, 0.45)), (47, 5, PAPER), (10, 22, (0.75, 0.85, 0.95)),
                                     (34, 22, PAPER)]):
        paper(ctx, x, y, 17, 13, None, colour=col, angle=(-6 + k * 4), lined=True, shadow_alpha=0.3, seed=86 + k)
        circle(ctx, x + 8.5, y + 2, 1.2)
        fill(ctx, RED)


def floorboard(c):
    """The door mat, coir with a border."""
    ctx = c.ctx
    polygon(ctx, [(6, 0), (c.w - 6, 0), (c.w, c.h), (0, c.h)])
    body(ctx, (0.55, 0.40, 0.22), 0, 0, c.w, c.h, 1)
    polygon(ctx, [(10, 3), (c.w - 10, 3), (c.w - 5, c.h - 3), (5, c.h - 3)])
    ctx.set_source_rgba(*darker((0.55, 0.40, 0.22), 0.4), 1)
    ctx.set_line_width(1.5)
    ctx.stroke()
    noise(ctx, 4, 3, c.w - 8, c.h - 6, 87, 160, BLACK, 0.25, (0.4, 1.2))
    text(ctx, "WELCOME", c.w / 2, c.h * 0.68, c.h * 0.36, darker((0.55, 0.40, 0.22), 0.5), SANS, True)


def steps(c):
    flight_up(c.ctx, 0, 0, c.w, c.h)


def basement_steps(c):
    flight_down(c.ctx, 2, c.h * 0.36, c.w - 4, c.h * 0.64 - 1)


ART = {
    "images/background.png": background,
    "images/parcelbox.png": parcelbox,
    "images/mailboxes.png": mailboxes,
    "images/notepadEtched.png": notepad_etched,
    "images/membersBoard.png": members_board,
    "images/floorboard.png": floorboard,
    "images/steps.png": steps,
    "images/basementSteps.png": basement_steps,
    "images/stairLight.png": stair_light,
    **lift_set("foyer"),
}
