"""The mailboxes up close: three rows of brass flaps with the residents' names, and the notepad
hanging on its string under them (rubbed grey once the charcoal has gone over it)."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *

NAMES = ["G  Porter", "G  Linde", "G  Okafor", "1A  Vance", "1B  Hart", "1C  Moro", "2A  Quill", "2B  Sato", "2C  -"]


def background(c, stage):
    ctx = c.ctx
    landing_wall(ctx, c.w, c.h, 91, 200)
    x, y, w, h = stage.box("mailboxRows")
    rounded(ctx, x - 10, y - 10, w + 20, h + 20, 3)
    body(ctx, WOOD_DARK, x - 10, y - 10, w + 20, h + 20, 1.4)
    shadow(ctx, x + w / 2, y + h + 14, w * 0.55, 6, 0.35)
    nx, ny, nw, nh = stage.box("notepad")
    ctx.move_to(nx + nw / 2, y + h + 10)
    ctx.line_to(nx + nw / 2, ny + 4)
    ctx.set_source_rgba(*NIGHT, 1)
    ctx.set_line_width(1)
    ctx.stroke()
    circle(ctx, nx + nw / 2, y + h + 12, 2)
    body(ctx, BRASS, nx + nw / 2 - 2, y + h + 10, 4, 4, 0.6)
    pool_of_light(ctx, c.w * 0.45, c.h * 0.35, 260, 150, AMBER, 0.18)
    vignette(ctx, c.w, c.h, 0.6)


def rows(c):
    ctx = c.ctx
    cols, n = 3, 3
    gw, gh = c.w / cols, c.h / n
    for k, name in enumerate(NAMES):
        i, j = k % cols, k // cols
        x, y = i * gw + 2, j * gh + 2
        ctx.rectangle(x, y, gw - 4, gh - 4)
        body(ctx, BRASS, x, y, gw - 4, gh - 4, 0.9)
        ctx.rectangle(x + 8, y + 5, gw - 20, 4)
        fill(ctx, NIGHT)
        rounded(ctx, x + gw * 0.2, y + gh * 0.42, gw * 0.6, gh * 0.4, 1)
        body(ctx, PAPER, x + gw * 0.2, y + gh * 0.42, gw * 0.6, gh * 0.4, 0.6)
        text(ctx, name, x + gw / 2 - 2, y + gh * 0.72, gh * 0.26, INK, SANS, False, max_width=gw * 0.56)
        circle(ctx, x + gw - 10, y + gh / 2, 2)
        fill(ctx, darker(BRASS, 0.4))


def notepad(c):
    ctx = c.ctx
    paper(ctx, 2, 4, c.w - 4, c.h - 6, None, colour=(0.93, 0.90, 0.62), lined=True, shadow_alpha=0.4)
    # The stub of the torn-off page along the binding.
    ctx.rectangle(2, 2, c.w - 4, 5)
    body(ctx, (0.30, 0.30, 0.34), 2, 2, c.w - 4, 5, 0.6)


def notepad_etched(c):
    ctx = c.ctx
    notepad(c)
    rubbing(ctx, 6, 10, c.w - 12, c.h - 16, "7 3 9 1")


ART = {
    "images/background.png": background,
    "images/mailboxRows.png": rows,
    "images/notepad.png": notepad,
    "images/notepadEtched.png": notepad_etched,
}
