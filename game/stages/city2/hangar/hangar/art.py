from artkit.city2_things import *  # noqa: F401,F403

# The hangar floor: its big doors at the back (opening in frames), the door controls beside them,
# the board of fifteen sign lamps, the plane, the yellow container, the crates, the box of controls,
# the thermometer hung on the wall and the forklift's lamp.


def floor_things(ctx, w, h, back, stage):
    x, y, sw, sh = stage.box("signs")
    for i in range(1, 16):
        lx, ly, lw, lh = stage.box("sign", i)
        lamp(ctx, lx + lw / 2, ly + lh / 2, lw * 0.42, "dark", AMBER, "indicator")
    fx, fy, fw, fh = stage.box("forklift")
    rounded(ctx, fx - 20, fy + 4, 56, 34, 4)
    body(ctx, YELLOW, fx - 20, fy + 4, 56, 34, 1.2)
    ctx.rectangle(fx + 36, fy - 20, 4, 60)
    body(ctx, STEEL_DARK, fx + 36, fy - 20, 4, 60, 1)
    for wx in (fx - 10, fx + 26):
        circle(ctx, wx, fy + 40, 7)
        fill(ctx, NIGHT)


def doors(ctx, x, y, w, h, thing, opened=0.0):
    ctx.rectangle(x, y, w, h)
    fill(ctx, linear(x, y, x, y + h, [(0, (0.05, 0.06, 0.12)), (1, (0.15, 0.15, 0.25))]))
    gap = w / 2 * opened
    for side in (0, 1):
        dx = x + (0 if side == 0 else w / 2 + gap)
        ctx.rectangle(dx, y, w / 2 - gap, h)
        body(ctx, STEEL_DARK, dx, y, w / 2 - gap, h, 1.2, vertical=False)
        for i in range(1, 4):
            ctx.rectangle(dx + (w / 2 - gap) * i / 4, y, 1, h)
            fill(ctx, (0, 0, 0, 0.3))


def signs_board(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 3)
    body(ctx, (0.14, 0.14, 0.16), x, y, w, h, 1.2)


def crates_stack(ctx, x, y, w, h, thing):
    ctx.rectangle(x, y, w, h)
    fill(ctx, (0, 0, 0, 0.25))


def crate_state(ctx, x, y, w, h, thing):
    crate(ctx, x + 1, y + 1, w - 2, h - 2)
    label_plate(ctx, x + w / 2, y + h / 2, 18, 16, thing.state or "", PARCHMENT)


ART = stage_art(__file__, indoors(wall=(0.34, 0.37, 0.42), floor=CONCRETE_DARK, walls="metal", floors="concrete",
                 back=(0.06, 0.10, 0.94, 0.66), extra=floor_things),
                draw={"door": lambda ctx, x, y, w, h, t: doors(ctx, x, y, w, h, t),
                      "doorAnimation": lambda ctx, x, y, w, h, t: doors(ctx, x, y, w, h, t, t.t),
                      "mainDoor": lambda ctx, x, y, w, h, t: None,
                      "doorControls": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 3),
                                                                  keypad_grid(ctx, x + 6, y + 8, w - 12, h - 16, 3, 2)),
                      "plane": lambda ctx, x, y, w, h, t: plane(ctx, x, y, w, h),
                      "noPlane": lambda ctx, x, y, w, h, t: None,
                      "map": lambda ctx, x, y, w, h, t: map_thing(ctx, x, y, w, h),
                      "container": lambda ctx, x, y, w, h, t: box(ctx, x, y, w, h, "closed", YELLOW),
                      "thermometer": lambda ctx, x, y, w, h, t: thermometer_thing(ctx, x, y, w, h),
                      "thermometerStringNotAttached": lambda ctx, x, y, w, h, t: None,
                      "thermometerStringAttached": lambda ctx, x, y, w, h, t: wool_string(ctx, x, y, w, h),
                      "thermometerRaised": lambda ctx, x, y, w, h, t: thermometer_thing(ctx, x, y - 20, w, h),
                      "signs": signs_board, "crates": crates_stack, "crate": crate_state,
                      "bopit": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, (0.25, 0.30, 0.55), 3),
                                                           button(ctx, x + 12, y + h / 2, 5, RED),
                                                           knob(ctx, x + w - 12, y + h / 2, 8, 14))})
