"""Inside the van's open back: the load floor, shelves of parts, the toolbox with its switch
rows (the lid shut, or up once they are right) and someone's tag sprayed on the van's wall."""

from artkit import *
from artkit.city_things import *

_panel = load_art(__file__.replace("van/art.py", "van/toolboxPuzzle/art.py"))


def background(c, stage):
    ctx = c.ctx
    room(ctx, c.w, c.h, back=(0.2, 0.12, 0.8, 0.72), wall=(0.66, 0.66, 0.62), floor=(0.30, 0.30, 0.30),
         wall_fn=lambda ctx, x, y, w, h: metal(ctx, x, y, w, h, (0.62, 0.62, 0.58)), seed=181)
    # Ribs of the van's body and a shelf of boxes on the left.
    for x in (160, 540):
        ctx.rectangle(x - 3, 40, 6, 220)
        body(ctx, STEEL, x - 3, 40, 6, 220, 0.8)
    ctx.rectangle(150, 110, 90, 5)
    body(ctx, WOOD_DARK, 150, 110, 90, 5, 0.8)
    for k, col in enumerate([BLUE, RED, YELLOW]):
        box(ctx, 156 + k * 28, 84, 24, 26, "closed", col, metal_edges=False)
    tx, ty, tw, th = stage.box("toolbox")
    shadow(ctx, tx + tw / 2, ty + th, tw * 0.55, 8)
    # The van's door frame round the view.
    ctx.rectangle(0, 0, c.w, c.h)
    ctx.rectangle(105, 20, 490, 330)
    ctx.set_fill_rule(1)
    fill(ctx, (0.72, 0.72, 0.68))
    ctx.set_fill_rule(0)
    ctx.rectangle(105, 20, 490, 330)
    outline(ctx, 3)
    ctx.new_path()
    vignette(ctx, c.w, c.h, 0.5)


def toolbox_closed(c, stage):
    ctx = c.ctx
    box(ctx, 0, 0, c.w, c.h, "closed", (0.70, 0.16, 0.14), lid=0.1)
    # The switch panel on its front; the switch each row is set to is drawn lit over it.
    metal(ctx, 32, 15, 136, 104, STEEL_DARK, r=3, rivets=True)
    for row in range(4):
        for col in range(3):
            _panel.rocker(ctx, 50 + col * 40, 20 + row * 24, 20, 20, None, False, small=True)
    rounded(ctx, c.w / 2 - 18, 2, 36, 6, 2)
    body(ctx, STEEL, c.w / 2 - 18, 2, 36, 6, 0.8)


def toolbox_open(c):
    ctx = c.ctx
    # The lid thrown back above the box; the switches stay in front.
    polygon(ctx, [(0, 14), (8, 4), (c.w - 8, 4), (c.w, 14)])
    fill(ctx, (0.06, 0.05, 0.05), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    ctx.rectangle(40, 8, 60, 4)
    fill(ctx, STEEL)
    polygon(ctx, [(8, 4), (c.w - 8, 4), (c.w - 20, -60), (20, -60)])
    body(ctx, (0.60, 0.12, 0.10), 0, -60, c.w, 64, 1.2)


def switch_small(c):
    _panel.rocker(c.ctx, c.w / 2 - 10, c.h / 2 - 10, 20, 20, None, True, small=True)


def tag(c):
    ctx = c.ctx
    for i, d in enumerate("3123"):
        x = 16 + i * 23
        chalk(ctx, d, x, 40 - (i % 2) * 4, 34, (0.95, 0.3, 0.75), angle=-8 + i * 5)
    ctx.set_source_rgba(0.95, 0.3, 0.75, 0.8)
    ctx.set_line_width(2)
    ctx.move_to(6, 46)
    ctx.curve_to(30, 50, 60, 40, c.w - 6, 47)
    ctx.stroke()


ART = {"images/background.png": background, "images/toolbox.png": toolbox_closed, "images/open.png": toolbox_open,
       "images/switch.png": switch_small, "images/clue.png": tag}
