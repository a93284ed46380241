from artkit.city2_things import *  # noqa: F401,F403

# The box of controls: a button, a wheel, a handle and a slider, each with its word, four lamps
# that count the right moves, and the hatch that opens on the binoculars.


def box_face(ctx, x, y, w, h, thing):
    panel(ctx, x, y, w, h, (0.25, 0.30, 0.55), 8)
    for i in range(1, 5):
        lx, ly, lw, lh = thing.stage.box("light", i, of="images/box.png")
        lamp(ctx, lx + lw / 2, ly + lh / 2, lw * 0.5, "dark", GREEN, "indicator")
    sx, sy, sw, sh = thing.stage.box("slider", of="images/box.png")
    groove(ctx, sx - 20, sy + sh / 2 - 4, sw + 40, 8)
    for pid, word in (("buttonArt", "press"), ("wheel", "turn"), ("puller", "pull"), ("slider", "slide")):
        px, py, pw, ph = thing.stage.box(pid, of="images/box.png")
        text(ctx, word, px + pw / 2, py + ph + 14, 13, PARCHMENT, SANS, True)


def worded(draw):
    def inner(ctx, x, y, w, h, thing):
        draw(ctx, x, y, w, h)
    return inner


def wheel(ctx, x, y, w, h, thing):
    valve(ctx, x + w / 2, y + h / 2, w * 0.44, STEEL, 5)


def press_word(ctx, x, y, w, h, thing):
    button(ctx, x + w / 2, y + h / 2, w * 0.36, RED)


ART = stage_art(__file__, surface("metal", colour=(0.34, 0.37, 0.42)),
                draw={"box": box_face, "buttonArt": press_word, "button": lambda ctx, x, y, w, h, t: None,
                      "wheel": wheel,
                      "puller": lambda ctx, x, y, w, h, t: pull_handle(ctx, x, y, w, h),
                      "slider": lambda ctx, x, y, w, h, t: knob(ctx, x + w / 2, y + h / 2, w * 0.5, h * 0.9),
                      "hatchOpen": lambda ctx, x, y, w, h, t: hatch_thing(ctx, x, y, w, h, "open"),
                      "binoculars": lambda ctx, x, y, w, h, t: binoculars(ctx, x, y, w, h)})
