"""The billboard from the pavement: the film poster pasted over the board, the ladder hooked up
out of reach (and hooked down once the umbrella has pulled it), pigeons along the top."""

from artkit import *
from artkit.city_things import *

_street = load_art(__file__.replace("billboard/art.py", "art.py"))


def background(c, stage):
    ctx = c.ctx
    night_street(ctx, c.w, c.h, 282 / c.h, kerb=330)
    bricks(ctx, 0, 0, c.w, 282, BRICK, brick=(30, 12), seed=101)
    ctx.rectangle(0, 0, c.w, 282)
    fill(ctx, linear(0, 0, 0, 282, [(0, BLACK, 0.5), (1, BLACK, 0.15)]))
    bx, by, bw, bh = stage.box("billboard")
    # The board's frame, posts and walkway under it.
    for px in (bx + 20, bx + bw - 20):
        ctx.rectangle(px - 4, by + bh, 8, 282 - by - bh)
        body(ctx, STEEL_DARK, px - 4, by + bh, 8, 282 - by - bh, 1)
    ctx.rectangle(bx - 10, by + bh + 2, bw + 50, 6)
    body(ctx, STEEL_DARK, bx - 10, by + bh + 2, bw + 50, 6, 1)
    for k in range(int(bx - 10), int(bx + bw + 40), 8):
        ctx.rectangle(k, by + bh + 8, 1.5, 14)
        fill(ctx, STEEL_DARK)
    ctx.rectangle(bx - 10, by + bh + 20, bw + 50, 2)
    fill(ctx, STEEL_DARK)
    lamp(ctx, bx + bw / 2, by - 12, 4, "lit", kind="cage")
    light_cone(ctx, bx + bw / 2, by - 8, 10, bw, bh + 10, AMBER, 0.12)
    # Where the ladder lands when it is down.
    lx, ly, lw, lh = stage.box("ladderDown")
    shadow(ctx, lx + lw / 2, 290, 24, 4, 0.35)
    vignette(ctx, c.w, c.h, 0.5)


def board(c):
    """The board itself, with the code painted on it under the poster."""
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    body(ctx, (0.16, 0.16, 0.18), 0, 0, c.w, c.h, 1.6)
    ctx.rectangle(6, 6, c.w - 12, c.h - 12)
    fill(ctx, (0.86, 0.84, 0.78))
    painted_code(ctx, 6, 6, c.w - 12, c.h - 12, scraps=False)


def painted_code(ctx, x, y, w, h, scraps=True):
    if scraps:
        for k, (sx, sy, ang) in enumerate([(0.02, 0.05, -6), (0.8, 0.7, 8), (0.85, 0.02, 3), (0.0, 0.75, -4)]):
            paper(ctx, x + w * sx, y + h * sy, w * 0.16, h * 0.22, None, colour=(0.30, 0.55, 0.75), angle=ang,
                  torn="left" if k % 2 else "right", shadow_alpha=0.1, seed=110 + k)
    for i, d in enumerate("2580"):
        text(ctx, d, x + w * (0.2 + i * 0.2), y + h * 0.78, h * 0.72, RED, SANS, True, rotate=(-4 + i * 3))


def paper_up(c):
    _street.billboard(c)


def ladder_up(c):
    _street.ladder(c.ctx, 2, 0, c.w - 4, c.h)
    # The hook the umbrella catches.
    ctx = c.ctx
    ctx.set_source_rgba(*STEEL_DARK, 1)
    ctx.set_line_width(2)
    ctx.arc(c.w / 2, c.h - 4, 4, 0, math.pi)
    ctx.stroke()


def ladder_down(c):
    _street.ladder(c.ctx, 2, 0, c.w - 4, c.h)


def pigeon_frame(n, head_down):
    def draw(c):
        colour = [(0.55, 0.57, 0.62), (0.48, 0.48, 0.52), (0.62, 0.60, 0.58), (0.50, 0.54, 0.60)][n - 1]
        _street.pigeon(c.ctx, c.w * 0.55, c.h * 0.62, c.h * 0.62, colour, head_down)
    return draw


ART = {
    "images/background.png": background,
    "images/billboard.png": board,
    "images/paperUp.png": paper_up,
    "images/ladder.png": ladder_up,
    "images/ladderDown.png": ladder_down,
}
for _n in range(1, 5):
    ART[f"pigeon{_n}/1.png"] = pigeon_frame(_n, False)
    ART[f"pigeon{_n}/2.png"] = pigeon_frame(_n, True)
