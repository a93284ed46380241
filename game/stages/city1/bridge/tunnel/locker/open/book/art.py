"""The diary, open: its page in handwriting."""

from artkit import *


def pages(c):
    ctx = c.ctx
    rounded(ctx, 2, 4, c.w - 4, c.h - 8, 4)
    body(ctx, (0.45, 0.20, 0.14), 2, 4, c.w - 4, c.h - 8, 1.4)
    for x in (10, c.cx + 2):
        paper(ctx, x, 10, c.w / 2 - 12, c.h - 20, None, lined=True, size=11, shadow_alpha=0)
    ctx.rectangle(c.cx - 1, 10, 2, c.h - 20)
    fill(ctx, (0, 0, 0, 0.3))
    text_block(ctx, "Dear diary,\nI never thought it would end up like this.", 20, 20, c.w / 2 - 32, c.h - 60, 15,
               (0.15, 0.15, 0.4), SERIF, False, align="left", valign="top")


ART = {"images/back.png": pages}
