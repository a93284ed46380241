from artkit.city2_things import *  # noqa: F401,F403

# The airfield at night: the hangar with its big doors and side door, the clock and the ladder up
# its wall, the alley, the control tower, the flagpole with its windsock, the fuse box, the parked
# plane and the runway lights along the apron.


def field(ctx, w, h, hy, stage):
    building(ctx, 150, 110, 240, hy - 110 + 6, (0.32, 0.34, 0.40), "arch")
    ctx.rectangle(505, 100, 40, hy - 100)
    body(ctx, CONCRETE, 505, 100, 40, hy - 100, 1.2, vertical=False)
    x, y, cw, ch = stage.box("lights")
    ctx.rectangle(0, y - 4, w, ch + 8)
    fill(ctx, (0.10, 0.10, 0.12, 0.6))
    for p in stage.props("lights"):
        lx, ly, lw, lh = prop_box(stage, p)
        lamp(ctx, lx + lw / 2, ly + lh / 2, lw * 0.45, "dark", AMBER, "indicator")


def tower(ctx, x, y, w, h, thing):
    ctx.rectangle(x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.7)
    body(ctx, CONCRETE, x + w * 0.3, y, w * 0.4, h, 1.2, vertical=False)
    polygon(ctx, [(x, y + h * 0.05), (x + w, y + h * 0.05), (x + w * 0.85, y + h * 0.3), (x + w * 0.15, y + h * 0.3)])
    fill(ctx, lighter(AMBER, 0.2), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    ctx.rectangle(x, y, w, h * 0.05)
    body(ctx, STEEL_DARK, x, y, w, h * 0.05, 1)
    door(ctx, x + w * 0.36, y + h * 0.78, w * 0.28, h * 0.22, "closed", STEEL_DARK)


def ladder(ctx, x, y, w, h, thing):
    ctx.set_line_width(2.5)
    ctx.set_source_rgba(*STEEL, 1)
    for lx in (x + 4, x + w - 4):
        ctx.move_to(lx, y + 2)
        ctx.line_to(lx, y + h)
    for i in range(9):
        ctx.move_to(x + 4, y + 8 + i * (h - 10) / 8)
        ctx.line_to(x + w - 4, y + 8 + i * (h - 10) / 8)
    ctx.stroke()


def big_door(ctx, x, y, w, h, thing, opened=False):
    ctx.rectangle(x, y, w, h)
    if opened:
        fill(ctx, (0.95, 0.85, 0.55))
        return
    body(ctx, STEEL_DARK, x, y, w, h, 1.4)
    for i in range(1, 6):
        ctx.rectangle(x + w * i / 6, y, 1, h)
        fill(ctx, (0, 0, 0, 0.35))


ART = stage_art(__file__, outdoors(horizon=0.66, extra=field),
                draw={"doorsOpen": lambda ctx, x, y, w, h, t: (ctx.rectangle(x + 25, y + 15, w - 50, h - 15),
                                                               fill(ctx, (0.95, 0.85, 0.55)),
                                                               glow(ctx, x + w / 2, y + h * 0.7, w * 0.6, AMBER, 0.4)),
                      "hangar": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", STEEL_DARK),
                      "mainDoor": big_door, "controlTower": tower,
                      "clock": lambda ctx, x, y, w, h, t: wall_clock(ctx, x + w / 2, y + h / 2, w * 0.46, 7, 20),
                      "ladder": ladder,
                      "alley": lambda ctx, x, y, w, h, t: (ctx.rectangle(x, y, w, h), fill(ctx, (0.02, 0.02, 0.04)),
                                                           ctx.rectangle(x, y, w, h), outline(ctx, 1.2), ctx.new_path(),
                                                           sign(ctx, x + 2, y + 4, w - 4, 12, "ALLEY", (0.10, 0.10, 0.12), AMBER)),
                      "flag": lambda ctx, x, y, w, h, t: (polygon(ctx, [(x, y + 4), (x + w, y + h / 2), (x, y + h - 4)]),
                                                          body(ctx, RED, x, y, w, h, 1)),
                      "flagpole": lambda ctx, x, y, w, h, t: (ctx.rectangle(x + w / 2 - 1.5, y, 3, h),
                                                              body(ctx, STEEL, x, y, w, h, 0.8)),
                      "windsock": lambda ctx, x, y, w, h, t: windsock(ctx, x, y, w, h),
                      "fuseBox": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, YELLOW, 3),
                                                             lamp(ctx, x + w / 2, y + h * 0.3, 3, "dark", RED, "indicator")),
                      "planeParkedLightOff": lambda ctx, x, y, w, h, t: plane(ctx, x, y, w, h, lit=False),
                      "planeParkedLightOn": lambda ctx, x, y, w, h, t: plane(ctx, x, y, w, h, lit=True),
                      "flyingPlane": lambda ctx, x, y, w, h, t: plane(ctx, x, y, w, h, lit=True),
                      "binocularAnimation": lambda ctx, x, y, w, h, t: binocular_view(ctx, x, y, w, h, t.t)})
