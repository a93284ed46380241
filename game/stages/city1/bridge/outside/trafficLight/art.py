"""The crossing light, close: the signal's green man walking left or right, the push-button box
below it, and the utility box beside them that opens with the camera and the postcard inside."""

from artkit import *


def background(c, stage):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, c.h, darker(BRICK, 0.35), (30, 12), seed=541)
    mx, my, mw, mh = stage.box("man")
    ctx.rectangle(mx + mw / 2 - 8, my, 16, c.h - my)
    body(ctx, STEEL_DARK, mx + mw / 2 - 8, my, 16, c.h, 1.2, vertical=False)
    rounded(ctx, mx - 12, my - 12, mw + 24, mh + 24, 6)
    body(ctx, (0.14, 0.14, 0.15), mx - 12, my - 12, mw + 24, mh + 24, 1.5)
    rounded(ctx, mx - 4, my - 4, mw + 8, mh + 8, 4)
    fill(ctx, (0.02, 0.03, 0.03))
    ox, oy, ow, oh = stage.box("open")
    metal(ctx, ox, oy, ow, oh, (0.45, 0.50, 0.42), r=4, rivets=True)
    padlock(ctx, ox + ow - 20, oy + oh / 2, 14)
    pool_of_light(ctx, c.cx, 60, 300, 200, AMBER, 0.2)
    vignette(ctx, c.w, c.h, 0.7)


def man(direction):
    def draw(c):
        ctx = c.ctx
        with saved(ctx):
            if direction == "left":
                ctx.translate(c.w, 0)
                ctx.scale(-1, 1)
            g = lighter(GREEN, 0.3)
            glow(ctx, c.cx, c.cy, c.w * 0.6, GREEN, 0.35)
            circle(ctx, c.cx + 4, c.h * 0.16, c.w * 0.09)
            fill(ctx, g)
            ctx.set_source_rgba(*g, 1)
            ctx.set_line_width(c.w * 0.1)
            ctx.move_to(c.cx + 2, c.h * 0.28)
            ctx.line_to(c.cx - 2, c.h * 0.58)
            ctx.move_to(c.cx - 2, c.h * 0.58)
            ctx.line_to(c.cx - 12, c.h * 0.9)
            ctx.move_to(c.cx - 2, c.h * 0.58)
            ctx.line_to(c.cx + 12, c.h * 0.9)
            ctx.move_to(c.cx + 1, c.h * 0.34)
            ctx.line_to(c.cx + 14, c.h * 0.5)
            ctx.move_to(c.cx + 1, c.h * 0.34)
            ctx.line_to(c.cx - 12, c.h * 0.46)
            ctx.stroke()
            # An arrow under him, the way he walks.
            arrow(ctx, c.w * 0.3, c.h * 0.97, c.w * 0.8, c.h * 0.97, 2.5, g)
    return draw


def button_box(lit):
    def draw(c):
        ctx = c.ctx
        rounded(ctx, 2, 2, c.w - 4, c.h - 4, 6)
        body(ctx, YELLOW, 2, 2, c.w - 4, c.h - 4, 1.4)
        text(ctx, "PUSH", c.cx, 15, 9, INK, SANS, True)
        button(ctx, c.cx, c.cy + 6, 12, (0.95, 0.95, 0.9) if not lit else AMBER, lit=lit, pressed=lit, bezel=True)
    return draw


def opened(c):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, (0.05, 0.06, 0.05))
    ctx.rectangle(0, 0, c.w, c.h)
    outline(ctx, 3, (0.45, 0.50, 0.42), 1)
    ctx.new_path()
    polygon(ctx, [(c.w, 0), (c.w + 30, 10), (c.w + 30, c.h - 10), (c.w, c.h)])
    body(ctx, (0.45, 0.50, 0.42), c.w, 0, 30, c.h, 1)


def postcard(c):
    ctx = c.ctx
    paper(ctx, 2, 2, c.w - 4, c.h - 4, None, colour=(0.95, 0.92, 0.85), torn="left", angle=4)
    ctx.rectangle(c.w * 0.62, 6, c.w * 0.25, c.h * 0.35)
    fill(ctx, RED)
    text(ctx, "...love you...", c.w * 0.42, c.h * 0.75, 6, INK, SERIF)


def camera(c):
    ctx = c.ctx
    rounded(ctx, 2, 8, c.w - 4, c.h - 10, 3)
    body(ctx, (0.15, 0.15, 0.17), 2, 8, c.w - 4, c.h - 10, 1)
    circle(ctx, c.cx, c.cy + 4, c.h * 0.28)
    body(ctx, STEEL, c.cx - 10, c.cy - 6, 20, 20, 1)
    circle(ctx, c.cx, c.cy + 4, c.h * 0.16)
    fill(ctx, (0.1, 0.2, 0.3))
    rounded(ctx, c.w * 0.65, 3, c.w * 0.2, 7, 1)
    fill(ctx, (0.2, 0.2, 0.22))


ART = {"images/background.png": background, "images/man-left.png": man("left"), "images/man-right.png": man("right"),
       "images/button.png": button_box(True), "images/buttonBox.png": button_box(False), "images/open.png": opened,
       "images/postcard.png": postcard, "images/camera.png": camera}
