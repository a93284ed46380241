"""The second room: a bare concrete room at the end of the corridor. A cracked wall on the left
(the tunnel lies behind it), a steel bracket in the ceiling with a carabiner and a small key, a
monitor scrolling the news, the light switch, the exit door, the corridor back, and a hole in the
floor. The dark view is the same room with the light off, the cracks glowing from beyond."""

from artkit import *

FLOOR = 255
PIVOT = (290, 72)  # where the chain hangs from the bracket, on the background
CHAIN = 100        # from the pivot to the ball's centre
BALL = 17

NEWS = "CITY NEWS   \u2022   BRIDGE TUNNEL CLOSED AFTER STORM   \u2022   POLICE SEEK DRIVER   \u2022   "


def background(c, stage, dark=False):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.06, 0.08, 0.94, FLOOR / 360), seed=201)
    pool_of_light(ctx, 350, 110, 280, 140, AMBER, 0.28)
    lamp(ctx, 420, 30, 6, "dark" if dark else "lit", kind="cage", socket=False)
    # Bracket plate on the ceiling.
    # Frames for the doors.
    for prop in ("exit", "corridorReverse"):
        x, y, w, h = stage.box(prop)
        ctx.rectangle(x - 4, y - 4, w + 8, h + 4)
        body(ctx, CONCRETE_DARK, x - 4, y - 4, w + 8, h + 4, 1)
    # The monitor's bracket and cable.
    mx, my, mw, mh = stage.box("screenAnimation")
    rounded(ctx, mx - 6, my - 6, mw + 12, mh + 12, 3)
    body(ctx, (0.12, 0.12, 0.13), mx - 6, my - 6, mw + 12, mh + 12, 1.2)
    cable(ctx, [(mx + mw + 4, my + mh), (mx + mw + 20, FLOOR - 40), (mx + mw + 24, FLOOR)], 1.4, sag=3)
    # Rubble and a puddle.
    ellipse(ctx, 520, 300, 60, 10)
    fill(ctx, (0.2, 0.3, 0.4, 0.25))
    vignette(ctx, c.w, c.h, 0.6)
    if dark:
        darken(ctx, c.w, c.h)


def darken(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, (0.01, 0.01, 0.04, 0.82))


def cracked_wall(c, dark=False):
    ctx = c.ctx
    # A patch of newer, rougher concrete with cracks across it.
    rounded(ctx, 2, 2, c.w - 4, c.h - 4, 3)
    fill(ctx, linear(0, 0, 0, c.h, [(0, (0.42, 0.42, 0.46)), (1, (0.30, 0.30, 0.34))]), preserve=True)
    outline(ctx, 1.2, alpha=0.5)
    ctx.new_path()
    noise(ctx, 2, 2, c.w - 4, c.h - 4, 211, 180, BLACK, 0.12)
    crack(ctx, c.w * 0.55, c.h * 0.45, c.w * 0.55, seed=212, width=1.8, branches=6)
    crack(ctx, c.w * 0.3, c.h * 0.7, c.w * 0.3, seed=213, width=1.2, branches=4)
    if dark:
        darken(ctx, c.w, c.h)


def glowing_cracks(c):
    ctx = c.ctx
    # Only the light through the cracks shows in the dark.
    for width, alpha in [(5, 0.25), (2.6, 0.6), (1.2, 1.0)]:
        for seed, at, size, n in [(212, (0.55, 0.45), 0.55, 6), (213, (0.3, 0.7), 0.3, 4)]:
            crack(ctx, c.w * at[0], c.h * at[1], c.w * size, seed=seed, width=width, colour=lighter(AMBER, 0.3), branches=n)
            ctx.set_source_rgba(*AMBER, alpha)


def broken_wall(c, dark=False):
    ctx = c.ctx
    hole_in_wall(ctx, c.cx, c.cy - 4, c.w * 0.42, c.h * 0.42, seed=214,
                 inside=(0.03, 0.03, 0.05) if dark else (0.06, 0.05, 0.05))
    # The tunnel's lamp far beyond.
    glow(ctx, c.cx + 6, c.cy - 10, c.w * 0.3, AMBER, 0.5)
    if dark:
        ctx.rectangle(0, 0, c.w, c.h)
        fill(ctx, (0.01, 0.01, 0.04, 0.4))


def exit_door(c):
    door(c.ctx, 0, 0, c.w, c.h, "closed", colour=(0.30, 0.36, 0.32), panels=2, sign="EXIT")
    padlock(c.ctx, c.w * 0.78, c.h * 0.62, 8)


def corridor_way(c, dark=False):
    ctx = c.ctx
    ctx.rectangle(0, 0, c.w, c.h)
    fill(ctx, linear(0, 0, 0, c.h, [(0, (0.04, 0.04, 0.07)), (1, (0.16, 0.15, 0.14))]))
    glow(ctx, c.cx, c.h * 0.4, c.w * 0.8, AMBER, 0.25 if dark else 0.4)
    arrow(ctx, c.w * 0.85, c.h * 0.75, c.w * 0.15, c.h * 0.75, 3, (0.5, 0.5, 0.5))


def bracket(c):
    ctx = c.ctx
    metal(ctx, 2, 2, c.w - 4, 8, STEEL_DARK, r=1, rivets=True)
    polygon(ctx, [(c.w * 0.35, 10), (c.w * 0.65, 10), (c.w * 0.55, c.h - 6), (c.w * 0.45, c.h - 6)])
    body(ctx, STEEL_DARK, c.w * 0.35, 10, c.w * 0.3, c.h - 16, 1)
    # The carabiner.
    ellipse(ctx, c.w / 2, c.h - 6, 4, 5)
    ctx.set_line_width(2)
    ctx.set_source_rgba(*STEEL, 1)
    ctx.stroke()


def small_key(c, dark=False):
    ctx = c.ctx
    ctx.set_source_rgba(*STEEL, 1)
    ctx.set_line_width(1)
    ctx.move_to(c.cx, 0)
    ctx.line_to(c.cx, 5)
    ctx.stroke()
    key(ctx, c.cx, 8, c.h - 9, 90, BRASS)
    if dark:
        darken(ctx, c.w, c.h)


def hanging_chain(c, dark=False):
    chain(c.ctx, [(c.cx, 0), (c.cx, c.h)], link=7, width=1.8)
    if dark:
        darken(c.ctx, c.w, c.h)


def wrecking_ball(ctx, cx, cy, r):
    circle(ctx, cx, cy, r)
    fill(ctx, radial(cx - r * 0.35, cy - r * 0.4, r * 1.4, [(0, (0.9, 0.9, 0.92)), (0.35, STEEL), (1, (0.12, 0.12, 0.14))]),
         preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()


def ball_and_chain(c, dark=False):
    ctx = c.ctx
    chain(ctx, [(c.cx, 0), (c.cx, c.h - 2 * BALL - 2)], link=7, width=1.8)
    wrecking_ball(ctx, c.cx, c.h - BALL - 2, BALL)
    if dark:
        darken(ctx, c.w, c.h)


def swing_frame(angle, wall_state=None, dust=0.0):
    """A frame of the wrecking ball: the ball at angle degrees from hanging (positive swings it
    away from the wall), the wall's state ("hit", "broken") and dust."""

    def draw(c, stage):
        ctx = c.ctx
        ox, oy, _, _ = stage.box("ballAnimation")
        px, py = PIVOT[0] - ox, PIVOT[1] - oy
        wx, wy, ww, wh = stage.box("wall", of="ballAnimation/1.png")
        if wall_state:
            with saved(ctx):
                ctx.translate(wx, wy)
                view = type("V", (), {"ctx": ctx, "w": ww, "h": wh, "cx": ww / 2, "cy": wh / 2})()
                broken_wall(view)
        a = math.radians(angle)
        bx, by = px + math.sin(a) * CHAIN, py + math.cos(a) * CHAIN
        chain(ctx, [(px, py), (bx - math.sin(a) * BALL, by - math.cos(a) * BALL)], link=7, width=1.8)
        wrecking_ball(ctx, bx, by, BALL)
        if dust:
            r = rng(int(dust * 100) + 7)
            for _ in range(24):
                dx = wx + ww * r.uniform(0.1, 1.3)
                dy = wy + wh * r.uniform(0.2, 1.0)
                rr = r.uniform(8, 26) * (0.6 + dust)
                ctx.set_source(radial(dx, dy, rr, [(0, (0.7, 0.68, 0.64), 0.55 * dust), (1, (0.7, 0.68, 0.64), 0)]))
                circle(ctx, dx, dy, rr)
                ctx.fill()
            for _ in range(int(14 * dust)):
                dx = wx + ww * r.uniform(0.3, 1.4)
                dy = wy + wh * r.uniform(0.3, 1.05)
                s = r.uniform(2, 5)
                polygon(ctx, [(dx - s, dy), (dx, dy - s), (dx + s, dy - s * 0.3), (dx + s * 0.5, dy + s * 0.6)])
                body(ctx, CONCRETE, dx - s, dy - s, 2 * s, 2 * s, 0.6)
    return draw


def news_strip(ctx, x, y, w, h, offset, period):
    """The monitor's picture: a night skyline with the news crawling under it; periodic in x."""
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(0, y, 0, y + h, [(0, (0.06, 0.10, 0.22)), (1, (0.12, 0.18, 0.32))]))
    r = rng(221)
    bx = 0
    while bx < period:
        bw = r.uniform(0.03, 0.07) * period
        bh = r.uniform(0.2, 0.55) * h
        for k in (-1, 0, 1):
            X = x + bx - offset + k * period
            ctx.rectangle(X, y + h * 0.78 - bh, bw - 2, bh)
        fill(ctx, (0.03, 0.05, 0.10))
        bx += bw
    band_y = y + h * 0.78
    ctx.rectangle(x, band_y, w, h * 0.22)
    fill(ctx, (0.55, 0.08, 0.08))
    size = h * 0.13
    for k in (-1, 0, 1):
        X = x - offset + k * period
        reps = 2
        for j in range(reps):
            text(ctx, NEWS, X + period * j / reps, band_y + h * 0.16, size, WHITE, SANS, True, align="left",
                     max_width=period / reps)


def screen_frame(n, dark=False):
    def draw(c):
        ctx = c.ctx
        period = 700
        screen(ctx, 0, 0, c.w, c.h, "on", content=lambda ctx, x, y, w, h: _thumb(ctx, x, y, w, h, n, period), r=2)
    return draw


def _thumb(ctx, x, y, w, h, n, period):
    with saved(ctx):
        ctx.scale(w / 140, h / 100)
        news_strip(ctx, 0, 0, 140, 100, (n - 1) * 35, 140)


def light_switch(c, dark=False):
    switch(c.ctx, c.cx, c.cy, min(c.w, c.h) * 0.9, "down" if dark else "up")
    if dark:
        # The switch's own small glow so it can be found in the dark.
        glow(c.ctx, c.cx, c.cy, c.w * 0.5, PHOSPHOR, 0.35)


def floor_hole(c):
    ctx = c.ctx
    ellipse(ctx, c.cx, c.cy, c.w / 2 - 2, c.h / 2 - 2)
    fill(ctx, darker(CONCRETE_DARK, 0.3), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    ellipse(ctx, c.cx, c.cy + 2, c.w / 2 - 8, c.h / 2 - 7)
    fill(ctx, radial(c.cx, c.cy + 4, c.w / 2, [(0, (0.0, 0.0, 0.0)), (1, (0.08, 0.08, 0.10))]))
    # The chained box just showing at the bottom.
    rounded(ctx, c.cx - 14, c.cy, 28, 8, 1)
    fill(ctx, (0.28, 0.20, 0.12))
    chain(ctx, [(c.cx - 16, c.cy + 4), (c.cx + 16, c.cy + 4)], 4, width=1)


ART = {
    "images/room.png": background,
    "images/wall.png": cracked_wall,
    "images/brokenWall.png": broken_wall,
    "images/corridorReverse.png": corridor_way,
    "images/exit.png": exit_door,
    "images/bracket.png": bracket,
    "images/key.png": small_key,
    "images/chain.png": hanging_chain,
    "images/ballAndChain.png": ball_and_chain,
    "images/hole.png": floor_hole,
    "images/switch.png": light_switch,
    **{f"screenAnimation/{n}.png": screen_frame(n) for n in range(1, 5)},
    # Pulled back, let go, into the wall; back out through the dust to rest.
    "ballAnimation/1.png": swing_frame(12),
    "ballAnimation/2.png": swing_frame(28),
    "ballAnimation/3.png": swing_frame(40),
    "ballAnimation/4.png": swing_frame(10),
    "ballAnimation/5.png": swing_frame(-30, "broken", 0.9),
    "ballAnimation/6.png": swing_frame(-38, "broken", 1.0),
    "ballAnimation/7.png": swing_frame(-12, "broken", 0.8),
    "ballAnimation/8.png": swing_frame(6, "broken", 0.5),
    "ballAnimation/9.png": swing_frame(0, "broken", 0.2),
}
