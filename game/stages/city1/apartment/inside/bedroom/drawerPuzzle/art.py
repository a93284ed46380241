"""The chest of drawers up close: its top drawer locked by a row of five number dials (each shows
the digit it is turned to); opened, the drawer holds a note with the gold box's order and a blue
stone piece."""

from artkit import *
from artkit.city_things import *


def background(c, stage):
    ctx = c.ctx
    wallpaper((0.42, 0.36, 0.44))(ctx, 0, 0, c.w, c.h)
    planks(ctx, 0, 300, c.w, 60, WOOD, plank=20, seed=331)
    cx, cy, cw, ch = stage.box("cabinet")
    # The chest's body round the drawer and the dial rail above it.
    ctx.rectangle(cx - 30, cy - 70, cw + 60, 300 - cy + 70)
    body(ctx, (0.42, 0.26, 0.16), cx - 30, cy - 70, cw + 60, 300 - cy + 70, 1.6)
    ctx.rectangle(cx - 40, cy - 80, cw + 80, 12)
    body(ctx, (0.50, 0.32, 0.20), cx - 40, cy - 80, cw + 80, 12, 1.2)
    rounded(ctx, cx + 40, cy - 64, cw - 80, 52, 4)
    body(ctx, BRASS, cx + 40, cy - 64, cw - 80, 52, 1.2)
    drawer(ctx, cx + 10, cy + ch + 8, cw - 20, 300 - cy - ch - 14, "closed", (0.46, 0.29, 0.18))
    vignette(ctx, c.w, c.h, 0.5)


def drawer_front(c):
    drawer(c.ctx, 0, 0, c.w, c.h, "closed", (0.48, 0.30, 0.18))


def drawer_open(c):
    ctx = c.ctx
    drawer(ctx, 0, 0, c.w, c.h, "open", (0.48, 0.30, 0.18))
    paper(ctx, 16, 8, 150, 34, None, angle=-4)
    text(ctx, "Gold box: 2 4 1 3", 91, 31, 14, INK, SERIF, True, rotate=-4)


def blue_piece(c):
    stone_piece(c.ctx, c.cx, c.cy, min(c.w, c.h) * 0.42)


def stone_piece(ctx, cx, cy, r):
    polygon(ctx, [(cx - r, cy - r * 0.2), (cx - r * 0.3, cy - r), (cx + r * 0.8, cy - r * 0.6), (cx + r, cy + r * 0.4),
                  (cx + r * 0.1, cy + r), (cx - r * 0.8, cy + r * 0.6)])
    body(ctx, (0.20, 0.45, 0.85), cx - r, cy - r, 2 * r, 2 * r, 1, amount=0.35)
    ctx.move_to(cx - r * 0.3, cy - r)
    ctx.line_to(cx, cy)
    ctx.line_to(cx + r, cy + r * 0.4)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.set_line_width(1)
    ctx.stroke()


def number_wheel(ctx, x, y, w, h, digit):
    """A number dial seen from the front: a drum with its digit in a window, neighbours above and
    below fading round the drum."""
    rounded(ctx, x, y, w, h, min(w, h) * 0.18)
    body(ctx, (0.18, 0.14, 0.10), x, y, w, h, 1.2)
    m = w * 0.12
    ctx.rectangle(x + m, y + m, w - 2 * m, h - 2 * m)
    fill(ctx, linear(x, y + m, x, y + h - m, [(0, (0.25, 0.24, 0.22)), (0.5, PARCHMENT), (1, (0.25, 0.24, 0.22))]))
    d = int(digit)
    prev_d, next_d = (d - 2) % 5 + 1, d % 5 + 1
    text(ctx, str(d), x + w / 2, y + h * 0.5 + h * 0.13, h * 0.36, INK, SERIF, True)
    text(ctx, str(prev_d), x + w / 2, y + h * 0.22, h * 0.16, INK, SERIF, True, alpha=0.35)
    text(ctx, str(next_d), x + w / 2, y + h * 0.88, h * 0.16, INK, SERIF, True, alpha=0.35)
    ctx.rectangle(x + m, y + h * 0.5 - h * 0.2, w - 2 * m, h * 0.4)
    ctx.set_source_rgba(*BRASS, 1)
    ctx.set_line_width(1.2)
    ctx.stroke()


def dial(n):
    def draw(c):
        number_wheel(c.ctx, 1, 1, c.w - 2, c.h - 2, n)
    return draw


ART = {"images/background.png": background, "images/cabinet.png": drawer_front, "images/open.png": drawer_open,
       "images/bluePiece.png": blue_piece}
for _n in "12345":
    ART[f"images/dial-{_n}.png"] = dial(_n)
