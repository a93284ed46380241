"""The footbridge, close: the channel at the player's feet, the raised bridge, the smashed
controls on this side and the working card reader out of reach on the far side."""

from pathlib import Path

from artkit import *
from artkit.render import load_art

HUB = load_art(Path(__file__).parent.parent / "art.py")


def background(c, stage):
    ctx = c.ctx
    x0, y0, x1, y1 = HUB.vault(ctx, c.w, c.h, seed=351)
    HUB.channel(ctx, c.w, c.h, y1, near=(230, 470))
    ox, oy, ow, oh = stage.box("otherSide")
    # The far side's doorway, dark, beyond the channel.
    ctx.rectangle(ox + 20, oy + 10, ow - 40, oh - 30)
    fill(ctx, (0.03, 0.03, 0.05))
    ux, uy, uw, uh = stage.box("bridgeUp")
    ctx.rectangle(ux - 5, uy + uh - 10, uw + 10, 12)
    body(ctx, STEEL_DARK, ux - 5, uy + uh - 10, uw + 10, 12, 1)
    vignette(ctx, c.w, c.h, 0.6)


def other_side(c):
    ctx = c.ctx
    # The far ledge with its doors' frame, drawn as a raised concrete step.
    rounded(ctx, 2, c.h * 0.72, c.w - 4, c.h * 0.26, 2)
    body(ctx, CONCRETE, 2, c.h * 0.72, c.w - 4, c.h * 0.26, 1)
    ctx.rectangle(20, 10, c.w - 40, c.h * 0.62)
    ctx.set_source_rgba(*CONCRETE_DARK, 1)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.rectangle(c.w * 0.32, 2, c.w * 0.36, 12)
    fill(ctx, RED)
    text(ctx, "WAY OUT", c.cx, 11, 8, WHITE, SANS, True)


def lanyard_pole(c):
    ctx = c.ctx
    ctx.rectangle(0, c.h * 0.4, c.w - 24, c.h * 0.22)
    body(ctx, (0.5, 0.5, 0.52), 0, c.h * 0.4, c.w - 24, c.h * 0.22, 0.8)
    card(ctx, c.w - 26, 0, 26, c.h, "", (), colour=(0.14, 0.40, 0.62), photo=False, stripe=False)


ART = {
    "images/background.png": background,
    "images/brokenBridgeControls.png": HUB.controls(True),
    "images/workingBridgeControls.png": HUB.controls(False),
    "images/smoke.png": HUB.smoke_puff,
    "images/sparks.png": HUB.spark_burst,
    "images/error.png": HUB.error_light,
    "images/otherSide.png": other_side,
    "images/bridge.png": HUB.chasm_hotspot,
    "images/bridgeUp.png": HUB.bridge_up,
    "images/bridgeDown.png": HUB.bridge_down,
    "images/lanyardPole.png": lanyard_pole,
}
