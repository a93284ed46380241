"""The book from the investigation room's floor, open at a page of handwritten notes."""

from artkit import *
from artkit.city_things import *


def background(c):
    ctx = c.ctx
    planks(ctx, 0, 0, c.w, c.h, (0.42, 0.30, 0.20), 30, seed=471)
    ctx.rectangle(c.w / 2 - 176, c.h / 2 - 122, 352, 244)
    body(ctx, (0.20, 0.25, 0.45), c.w / 2 - 176, c.h / 2 - 122, 352, 244, 1.2)
    vignette(ctx, c.w, c.h, 0.55)


NOTES = ["The car went into the river off the old bridge.", "Nobody saw who was driving.",
         "The bar on the east side - ask about the card games.", "Who had the keys that night?"]


def page(c):
    ctx = c.ctx
    for x0 in (0, c.w / 2):
        ctx.rectangle(x0 + 2, 2, c.w / 2 - 4, c.h - 4)
        fill(ctx, PAPER, preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
    ctx.move_to(c.w / 2, 2)
    ctx.line_to(c.w / 2, c.h - 2)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.set_line_width(2)
    ctx.stroke()
    for k, line in enumerate(NOTES[:2]):
        text_block(ctx, line, 14, 20 + k * 90, c.w / 2 - 28, 80, 16, INK, SERIF, False, align="left", valign="top")
    for k, line in enumerate(NOTES[2:]):
        text_block(ctx, line, c.w / 2 + 14, 20 + k * 90, c.w / 2 - 28, 80, 16, INK, SERIF, False, align="left",
                   valign="top")


ART = {"images/background.png": background, "images/page.png": page}
