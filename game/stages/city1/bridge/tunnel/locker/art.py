"""The locker, close: a steel locker with a small screen of six lights; someone scratched the
order into its door."""

from artkit import *

LOCKER = (0.36, 0.40, 0.46)


def background(c):
    ctx = c.ctx
    concrete(ctx, 0, 0, c.w, c.h, CONCRETE, seed=401)
    ctx.rectangle(0, 300, c.w, 60)
    fill(ctx, (0.12, 0.12, 0.15, 0.7))
    pool_of_light(ctx, c.cx, 80, 260, 200, AMBER, 0.25)
    shadow(ctx, c.cx + 6, 300, 90, 10, 0.6)
    vignette(ctx, c.w, c.h, 0.7)


def locker(c, stage):
    ctx = c.ctx
    cabinet(ctx, 2, 2, c.w - 4, c.h - 4, "closed", LOCKER)
    x, y, _, _ = stage.box("locker")
    pts = [(350 + sx - x, 180 + sy - y) for sx, sy in stage.definition["data"]["viewerPositions"]]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    rounded(ctx, min(xs) - 16, min(ys) - 16, max(xs) - min(xs) + 32, max(ys) - min(ys) + 32, 3)
    fill(ctx, SCREEN, preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    for k, (px, py) in enumerate(pts):
        circle(ctx, px, py, 5)
        fill(ctx, mix(PHOSPHOR, NIGHT, 0.55))
    # The order, scratched into the paint under the screen.
    ctx.set_source_rgba(0.85, 0.87, 0.9, 0.9)
    text(ctx, "1 4 5 2 3 6", c.cx, c.h * 0.62, 17, (0.86, 0.88, 0.92), MONO, True)
    crack(ctx, c.w * 0.3, c.h * 0.58, 8, seed=402, width=0.5, colour=(0.8, 0.8, 0.85), branches=2)


def viewer(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, c.w / 2 - 2)
    ctx.set_source_rgba(*PHOSPHOR, 1)
    ctx.set_line_width(2)
    ctx.stroke()
    glow(ctx, c.cx, c.cy, c.w / 2, PHOSPHOR, 0.6)


ART = {"images/background.png": background, "images/locker.png": locker, "images/viewer.png": viewer}
