"""The tunnel: a vaulted service tunnel under the bridge. The player's side on the left with the
locker and the smashed bridge controls; a channel of dark water down the middle with the raised
footbridge; the far side on the right with the working controls and three doors, green, red and
green, in the back wall."""

from artkit import *

BACK = (0.10, 0.14, 0.90, 0.49)  # the back wall, as fractions of the view
GAP = (280, 400)                 # the channel's edges at the front, on the background
RED_DOOR = (0.62, 0.16, 0.14)
GREEN_DOOR = (0.20, 0.45, 0.28)


def vault(ctx, w, h, seed=301):
    x0, y0, x1, y1 = room(ctx, w, h, back=BACK, wall=CONCRETE, floor=CONCRETE_DARK, seed=seed)
    # Arched ribs across the ceiling and tube lamps along it.
    for k, t in enumerate([0.0, 0.45, 0.8]):
        lx, rx = t * x0, w - t * (w - x1)
        ty = t * y0
        ctx.move_to(lx, ty + 30 * (1 - t))
        ctx.curve_to(lx + (rx - lx) * 0.2, ty - 10, lx + (rx - lx) * 0.8, ty - 10, rx, ty + 30 * (1 - t))
        ctx.set_source_rgba(*CONCRETE_DARK, 0.9)
        ctx.set_line_width(10 * (1 - t * 0.6))
        ctx.stroke()
    for lx, ly in [(200, 30), (500, 30), (330, 62)]:
        rounded(ctx, lx - 22, ly - 3, 44, 6, 3)
        fill(ctx, lighter(AMBER, 0.6))
        glow(ctx, lx, ly, 60, AMBER, 0.35)
    return x0, y0, x1, y1


def channel(ctx, w, h, y1, near=GAP):
    # From the back wall's foot to the front, widening; water in the bottom.
    bx0, bx1 = 320, 372
    polygon(ctx, [(bx0, y1), (bx1, y1), (near[1], h), (near[0], h)])
    fill(ctx, linear(0, y1, 0, h, [(0, (0.02, 0.02, 0.04)), (1, (0.06, 0.07, 0.10))]))
    polygon(ctx, [(bx0 + 6, y1 + 30), (bx1 - 4, y1 + 30), (near[1] - 10, h), (near[0] + 12, h)])
    fill(ctx, linear(0, y1, 0, h, [(0, (0.04, 0.07, 0.12)), (1, WATER)]))
    r = rng(311)
    for _ in range(20):
        yy = r.uniform(y1 + 40, h - 4)
        t = (yy - y1) / (h - y1)
        xa = bx0 + (near[0] - bx0) * t + 14
        xb = bx1 + (near[1] - bx1) * t - 14
        x = r.uniform(xa, xb)
        ctx.move_to(x - 8, yy)
        ctx.line_to(x + 8, yy)
        ctx.set_source_rgba(*AMBER, 0.25)
        ctx.set_line_width(1)
        ctx.stroke()
    # Its edges: kerbs with yellow hazard paint.
    for (xa, xb) in [(bx0, near[0]), (bx1, near[1])]:
        ctx.move_to(xa, y1)
        ctx.line_to(xb, h)
        ctx.set_source_rgba(*YELLOW, 0.8)
        ctx.set_line_width(3)
        ctx.stroke()


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = vault(ctx, c.w, c.h)
    channel(ctx, c.w, c.h, y1)
    # Door frames on the far side's wall.
    for prop in ("greenDoorLeft", "redDoor", "greenDoor"):
        x, y, w, h = stage.box(prop)
        ctx.rectangle(x - 4, y - 4, w + 8, h + 4)
        body(ctx, CONCRETE_DARK, x - 4, y - 4, w + 8, h + 4, 1)
    # A ledge under the doors, and the steps down to the far side's floor.
    x, y, w, h = stage.box("greenDoorLeft")
    gx, gy, gw, gh = stage.box("greenDoor")
    ctx.rectangle(x - 10, y + h, gx + gw - x + 20, 8)
    body(ctx, CONCRETE, x - 10, y + h, gx + gw - x + 20, 8, 1)
    # The bridge's hinge on the near kerb.
    ux, uy, uw, uh = stage.box("bridgeUp")
    ctx.rectangle(ux - 4, uy + uh - 8, uw + 8, 10)
    body(ctx, STEEL_DARK, ux - 4, uy + uh - 8, uw + 8, 10, 1)
    # Posts the controls stand on.
    for prop in ("brokenBridgeControls", "workingBridgeControls"):
        px, py, pw, ph = stage.box(prop)
        shadow(ctx, px + pw / 2, py + ph + 4, pw * 0.7, 5)
    pool_of_light(ctx, 160, 250, 120, 60, AMBER, 0.12)
    vignette(ctx, c.w, c.h, 0.6)


def locker_small(c, stage=None, screen_lit=True):
    ctx = c.ctx
    cabinet(ctx, 1, 1, c.w - 2, c.h - 2, "closed", (0.36, 0.40, 0.46))
    # The little grid window with its six lights (the viewer moves over them).
    # Its six lights sit where the viewer's positions are (the stage's data).
    spots = stage.definition["data"]["viewerPositions"] if stage else []
    x, y, _, _ = stage.box("locker") if stage else (0, 0, 0, 0)
    pts = [(350 + sx - x, 180 + sy - y) for sx, sy in spots]
    if pts:
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        rounded(ctx, min(xs) - 7, min(ys) - 7, max(xs) - min(xs) + 14, max(ys) - min(ys) + 14, 1.5)
        fill(ctx, SCREEN, preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
        for px, py in pts:
            circle(ctx, px, py, 2.2)
            fill(ctx, mix(PHOSPHOR, NIGHT, 0.6))


def viewer(c):
    ctx = c.ctx
    circle(ctx, c.cx, c.cy, c.w / 2 - 1)
    ctx.set_source_rgba(*PHOSPHOR, 1)
    ctx.set_line_width(max(1, c.w * 0.15))
    ctx.stroke()
    glow(ctx, c.cx, c.cy, c.w / 2, PHOSPHOR, 0.5)


def controls(broken):
    def draw(c):
        ctx = c.ctx
        w, h = c.w, c.h
        metal(ctx, w * 0.08, h * 0.08, w * 0.84, h * 0.84, (0.55, 0.50, 0.20) if not broken else (0.45, 0.40, 0.18),
              r=3, rivets=True)
        ctx.rectangle(w * 0.42, h * 0.92, w * 0.16, h * 0.08)
        fill(ctx, STEEL_DARK)
        rounded(ctx, w * 0.2, h * 0.2, w * 0.6, h * 0.28, 2)
        fill(ctx, SCREEN)
        if broken:
            screen(ctx, w * 0.2, h * 0.2, w * 0.6, h * 0.28, "broken", r=2)
            crack(ctx, w * 0.6, h * 0.6, w * 0.3, seed=321, width=0.8)
        else:
            # A card reader: a slot and a green light.
            rounded(ctx, w * 0.25, h * 0.58, w * 0.5, h * 0.08, 1)
            fill(ctx, NIGHT)
            lamp(ctx, w * 0.5, h * 0.78, w * 0.07, "lit", GREEN, kind="indicator")
            text(ctx, "CARD", w / 2, h * 0.4, h * 0.14, PHOSPHOR, MONO, True, max_width=w * 0.5)
    return draw


def smoke_puff(c):
    smoke(c.ctx, c.cx, c.cy, c.w, c.h, seed=331, alpha=0.55)


def spark_burst(c):
    sparks(c.ctx, c.cx, c.cy, min(c.w, c.h) / 2, seed=341)


def error_light(c):
    lamp(c.ctx, c.cx, c.cy, c.w * 0.32, "lit", RED, kind="indicator")


def chasm_hotspot(c):
    # Drawn at alpha 0.01: only its shape matters, the channel is on the background.
    c.ctx.rectangle(0, 0, c.w, c.h)
    fill(c.ctx, (0, 0, 0, 1))


def bridge_up(c):
    ctx = c.ctx
    ctx.rectangle(2, 2, c.w - 4, c.h - 4)
    body(ctx, STEEL_DARK, 2, 2, c.w - 4, c.h - 4, 1.2, vertical=False)
    for k in range(1, 6):
        ctx.rectangle(4, k * c.h / 6, c.w - 8, 2)
        fill(ctx, darker(STEEL_DARK, 0.4))
    for k in range(5):
        ctx.rectangle(3, 4 + k * c.h / 5, 3, c.h / 10)
        fill(ctx, YELLOW)


def bridge_down(c):
    ctx = c.ctx
    polygon(ctx, [(0, c.h * 0.2), (c.w, c.h * 0.2), (c.w, c.h * 0.8), (0, c.h * 0.8)])
    body(ctx, STEEL_DARK, 0, 0, c.w, c.h, 1.2)
    for k in range(1, 12):
        ctx.rectangle(k * c.w / 12, c.h * 0.2, 1.5, c.h * 0.6)
        fill(ctx, darker(STEEL_DARK, 0.4))
    ctx.rectangle(0, c.h * 0.12, c.w, c.h * 0.1)
    fill(ctx, YELLOW)


def door_in(colour, sign=None, open_=False):
    def draw(c):
        if open_:
            door(c.ctx, 0, 0, c.w, c.h, "open", colour=colour)
        else:
            door(c.ctx, 0, 0, c.w, c.h, "closed", colour=colour, panels=2, sign=sign)
    return draw


def marker(c):
    ctx = c.ctx
    shadow(ctx, c.cx, c.h - 2, c.w * 0.4, 2)
    ctx.move_to(c.cx, c.h - 2)
    ctx.curve_to(c.cx - c.w * 0.6, c.h * 0.45, c.cx - c.w * 0.45, 1, c.cx, 1)
    ctx.curve_to(c.cx + c.w * 0.45, 1, c.cx + c.w * 0.6, c.h * 0.45, c.cx, c.h - 2)
    body(ctx, AMBER, 0, 0, c.w, c.h, 1)
    circle(ctx, c.cx, c.h * 0.32, c.w * 0.18)
    fill(ctx, NIGHT)


ART = {
    "images/background.png": background,
    "images/locker.png": locker_small,
    "images/viewer.png": viewer,
    "images/brokenBridgeControls.png": controls(True),
    "images/workingBridgeControls.png": controls(False),
    "images/smoke.png": smoke_puff,
    "images/sparks.png": spark_burst,
    "images/error.png": error_light,
    "images/bridge.png": chasm_hotspot,
    "images/bridgeUp.png": bridge_up,
    "images/bridgeDown.png": bridge_down,
    "images/greenDoorLeft.png": door_in(GREEN_DOOR),
    "images/redDoor.png": door_in(RED_DOOR),
    "images/redDoorLeft.png": door_in(RED_DOOR),
    "images/doorOpen.png": door_in(RED_DOOR, open_=True),
    "images/greenDoor.png": door_in(GREEN_DOOR),
    "images/playerMarker.png": marker,
}
