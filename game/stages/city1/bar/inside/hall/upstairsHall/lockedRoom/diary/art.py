"""The diary open on the table: two pages of the owner's last entries, written by hand."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

LEFT = ["March 3rd", "Paid M.I.N.D. again. More than last time.", "They say it is the last payment.",
        "I don't believe them."]
RIGHT = ["March 9th", "Someone was in the cellar last night.", "I've hidden my phone where nobody looks:",
         "under the table in this room.", "If I'm gone, start there."]


def background(c):
    backdrop(c.ctx, c.w, c.h, "wood", WOOD, seed=761)


def pages(c):
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 0, 0, w, h, 6)
    body(ctx, (0.25, 0.12, 0.30), 0, 0, w, h, 1.4)
    for px in (8, w / 2 + 2):
        rounded(ctx, px, 8, w / 2 - 10, h - 16, 2)
        fill(ctx, linear(px, 0, px + w / 2, 0, [(0, (0.96, 0.94, 0.86)), (1, (0.88, 0.85, 0.76))]), preserve=True)
        outline(ctx, 0.8)
        ctx.new_path()
        for k in range(9):
            ctx.rectangle(px + 8, 40 + k * 17, w / 2 - 26, 0.6)
            fill(ctx, (0.5, 0.6, 0.8, 0.5))
    ctx.rectangle(w / 2 - 1, 8, 2, h - 16)
    fill(ctx, (0, 0, 0, 0.3))
    for col, lines in ((0, LEFT), (1, RIGHT)):
        x = 8 + col * (w / 2 - 6) + 12
        for i, ln in enumerate(lines):
            text_block(ctx, ln, x, 18 + i * 34 if i else 16, w / 2 - 36, 32 if i else 22, 13 if i else 14, (0.10, 0.14, 0.40),
                       SERIF, i == 0, align="left")


ART = {"images/background.png": background, "images/pages.png": pages}
