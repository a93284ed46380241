"""The locker's screen: six numbered buttons in two rows; the viewer ring moves over them and a
lit window follows it."""

from artkit import *


def background(c):
    ctx = c.ctx
    metal(ctx, -10, -10, c.w + 20, c.h + 20, (0.36, 0.40, 0.46))
    vignette(ctx, c.w, c.h, 0.6)


def screen_panel(c):
    ctx = c.ctx
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 12)
    body(ctx, (0.12, 0.12, 0.13), 2, 2, c.w - 4, c.h - 4, 2)
    screen(ctx, 14, 14, c.w - 28, c.h - 28, "on", content=lambda ctx, x, y, w, h: None, r=8)


def base(n):
    def draw(c):
        ctx = c.ctx
        circle(ctx, c.cx, c.cy, c.w / 2 - 3)
        fill(ctx, mix(PHOSPHOR, NIGHT, 0.75), preserve=True)
        outline(ctx, 1.2, PHOSPHOR, 0.6)
        ctx.new_path()
        text(ctx, str(n), c.cx, c.cy + 8, 22, mix(PHOSPHOR, WHITE, 0.2), SANS, True)
    return draw


def lit(n):
    def draw(c):
        ctx = c.ctx
        glow(ctx, c.cx, c.cy, c.w / 2, PHOSPHOR, 0.8)
        circle(ctx, c.cx, c.cy, c.w / 2 - 5)
        fill(ctx, lighter(PHOSPHOR, 0.3))
        text(ctx, str(n), c.cx, c.cy + 8, 22, NIGHT, SANS, True)
    return draw


def viewer(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, c.w / 2 - 2)
    ctx.set_source_rgba(*WHITE, 1)
    ctx.set_line_width(3)
    ctx.stroke()


def window_light(c):
    # Seen only through the mask that follows the viewer.
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, lighter(PHOSPHOR, 0.5))


ART = {"images/background.png": background, "images/screen.png": screen_panel,
       **{f"images/lightBase{n}.png": base(n) for n in range(1, 7)},
       **{f"images/light{n}.png": lit(n) for n in range(1, 7)},
       "images/viewer.png": viewer, "images/back2.png": window_light}
