"""The payphone, close: the phone on the pier wall; lifted, the handset is gone from the cradle
(and lit while the call plays); its light flashes while it rings."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

HUB = load_art(Path(__file__).parent.parent / "art.py")


def background(c):
    ctx = c.ctx
    bricks(ctx, 0, 0, c.w, c.h, darker(BRICK, 0.35), (30, 12), seed=511)
    pool_of_light(ctx, c.cx, 40, 260, 200, AMBER, 0.25)
    vignette(ctx, c.w, c.h, 0.7)


def phone(state, lit=False):
    def draw(c):
        ctx = c.ctx
        if state == "offHook":
            # Only what changes: the empty cradle and the handset held up beside it.
            rounded(ctx, c.w * 0.08 + 3, c.h * 0.2 + 8, c.w * 0.26, c.h * 0.55, 3)
            fill(ctx, darker((0.75, 0.62, 0.18), 0.45))
            with saved(ctx):
                ctx.translate(c.w * 0.05, c.h * 0.1)
                ctx.rotate(math.radians(-25))
                rounded(ctx, 0, 0, c.w * 0.2, c.h * 0.5, c.w * 0.08)
                body(ctx, (0.12, 0.12, 0.13), 0, 0, c.w * 0.2, c.h * 0.5, 1)
                if lit:
                    glow(ctx, c.w * 0.1, c.h * 0.05, c.w * 0.25, PHOSPHOR, 0.6)
            cable(ctx, [(c.w * 0.2, c.h * 0.82), (c.w * 0.05, c.h * 0.6)], 1.4, sag=10)
            return
        handset_phone(ctx, 3, 8, c.w - 6, c.h - 10)
    return draw


ART = {"images/background.png": background, "images/phone.png": phone("onHook"),
       "images/phoneAnswered.png": phone("offHook"), "images/phoneAnsweredLit.png": phone("offHook", lit=True),
       "images/phoneLight.png": HUB.phone_light}
