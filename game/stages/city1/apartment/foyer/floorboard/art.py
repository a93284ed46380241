"""The floor inside the street door: the coir mat over the boards; under it one plank sits loose,
and in the hollow beneath lies a brass cryptex (split open, once solved, round the flat's key)."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *
from artkit import icons

BOARD = (0.50, 0.34, 0.20)


def background(c, stage):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, BOARD, plank=46, seed=111)
    # The hollow under the loose plank.
    x, y, w, h = stage.box("plankIn")
    ctx.rectangle(x + 2, y + 2, w - 4, h - 4)
    fill(ctx, linear(0, y, 0, y + h, [(0, (0.03, 0.02, 0.02)), (1, (0.12, 0.08, 0.05))]))
    noise(ctx, x + 2, y + 2, w - 4, h - 4, 112, 80, (0.5, 0.4, 0.3), 0.25)
    # The street door's sill along the bottom edge.
    ctx.rectangle(0, c.h - 26, c.w, 26)
    body(ctx, (0.34, 0.34, 0.36), 0, c.h - 26, c.w, 26, 1.2)
    pool_of_light(ctx, c.w * 0.45, c.h * 0.45, 300, 170, AMBER, 0.16)
    vignette(ctx, c.w, c.h, 0.6)


def cryptex_body(ctx, x, y, w, h, rings=4):
    """A brass cryptex lying on its side: end caps and a row of lettered rings."""
    cap = w * 0.14
    for cx in (x, x + w - cap):
        rounded(ctx, cx, y, cap, h, h * 0.25)
        body(ctx, darker(BRASS, 0.15), cx, y, cap, h, 1)
    rw = (w - 2 * cap) / rings
    for k in range(rings):
        rx = x + cap + k * rw
        ctx.rectangle(rx, y + h * 0.08, rw - 1, h * 0.84)
        body(ctx, BRASS, rx, y + h * 0.08, rw - 1, h * 0.84, 0.8)
        text(ctx, str((k * 2) % 6 + 1), rx + rw / 2, y + h * 0.66, h * 0.45, INK, SERIF, True)


def cryptex(c):
    shadow(c.ctx, c.cx, c.h - 3, c.w * 0.45, 3, 0.5)
    cryptex_body(c.ctx, 2, 3, c.w - 4, c.h - 7)


def cryptex_open(c):
    """The cryptex pulled apart: the two halves lying either side of the empty middle."""
    ctx = c.ctx
    shadow(ctx, c.cx, c.h - 3, c.w * 0.48, 3, 0.5)
    cryptex_body(ctx, 1, 4, c.w * 0.3, c.h - 8, rings=1)
    cryptex_body(ctx, c.w * 0.66, 4, c.w * 0.33, c.h - 8, rings=2)
    ctx.rectangle(c.w * 0.31, c.h * 0.35, c.w * 0.35, c.h * 0.3)
    fill(ctx, (0.10, 0.07, 0.04, 0.6))


def key(c):
    icon(c.ctx, icons.apartment_key, 0, 0, c.w, c.h)


def plank_in(c):
    ctx = c.ctx
    ctx.rectangle(1, 1, c.w - 2, c.h - 2)
    with saved(ctx):
        ctx.clip()
        planks(ctx, 0, 0, c.w, c.h, lighter(BOARD, 0.04), plank=c.h, seed=113)
    ctx.rectangle(1, 1, c.w - 2, c.h - 2)
    outline(ctx, 1.6)
    ctx.new_path()
    # It sits a little proud, its nails gone.
    for x in (8, c.w - 8):
        circle(ctx, x, c.h / 2, 2)
        fill(ctx, (0.05, 0.04, 0.03))


def plank_removed(c):
    ctx = c.ctx
    shadow(ctx, c.cx + 4, c.cy + 6, c.w * 0.5, c.h * 0.35, 0.5)
    with saved(ctx):
        ctx.translate(c.cx, c.cy)
        ctx.rotate(math.radians(-8))
        ctx.rectangle(-c.w * 0.46, -c.h * 0.3, c.w * 0.92, c.h * 0.6)
        body(ctx, lighter(BOARD, 0.04), -c.w * 0.46, -c.h * 0.3, c.w * 0.92, c.h * 0.6, 1.4)
        for k in range(3):
            ctx.move_to(-c.w * 0.44, -c.h * 0.15 + k * c.h * 0.15)
            ctx.line_to(c.w * 0.44, -c.h * 0.12 + k * c.h * 0.15)
        ctx.set_source_rgba(*darker(BOARD, 0.4), 0.6)
        ctx.set_line_width(0.8)
        ctx.stroke()


def mat(c):
    ctx = c.ctx
    col = (0.55, 0.40, 0.22)
    shadow(ctx, c.cx, c.cy + 4, c.w * 0.5, c.h * 0.5, 0.4)
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 4)
    body(ctx, col, 2, 2, c.w - 4, c.h - 4, 1.4)
    noise(ctx, 4, 4, c.w - 8, c.h - 8, 114, 900, BLACK, 0.25, (0.4, 1.4))
    rounded(ctx, 10, 10, c.w - 20, c.h - 20, 3)
    ctx.set_source_rgba(*darker(col, 0.45), 1)
    ctx.set_line_width(3)
    ctx.stroke()
    text(ctx, "WELCOME", c.w / 2, c.h * 0.62, c.h * 0.3, darker(col, 0.5), SANS, True)


def mat_removed(c):
    """The mat flipped back and leaning in a roll by the wall."""
    ctx = c.ctx
    col = (0.55, 0.40, 0.22)
    shadow(ctx, c.cx, c.h - 6, c.w * 0.45, 5, 0.45)
    rounded(ctx, 8, 4, c.w - 16, c.h - 10, (c.w - 16) / 2)
    body(ctx, col, 8, 4, c.w - 16, c.h - 10, 1.4)
    noise(ctx, 10, 6, c.w - 20, c.h - 14, 115, 200, BLACK, 0.25, (0.4, 1.2))
    ellipse(ctx, c.cx, 12, (c.w - 18) / 2, 8)
    body(ctx, darker(col, 0.2), 9, 4, c.w - 18, 16, 1)
    for r in (5, 2.5):
        ellipse(ctx, c.cx, 12, r * 2.4, r)
        outline(ctx, 0.8, darker(col, 0.5), 0.8)
        ctx.new_path()


ART = {
    "images/background.png": background,
    "images/cryptex.png": cryptex,
    "images/cryptexOpen.png": cryptex_open,
    "images/key.png": key,
    "images/plankIn.png": plank_in,
    "images/plankRemoved.png": plank_removed,
    "images/mat.png": mat,
    "images/matRemoved.png": mat_removed,
}
