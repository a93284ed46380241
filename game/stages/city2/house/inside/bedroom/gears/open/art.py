from artkit.city2_things import *  # noqa: F401,F403

# The gear train behind the hatch: eight numbered cogs on the rack above, five numbered slots on
# pegs below, the first driven by the motor; a plate under the slots hides the chain's belly.

SLOTS = {1: -180, 4: -90, 2: 0, 5: 90, 3: 180}


def board(ctx, w, h, stage):
    ctx.rectangle(90, 30, 520, 60)
    body(ctx, WOOD_DARK, 90, 30, 520, 60, 1.2)
    for s in range(1, 6):
        x, y, sw, sh = stage.box("slot", s)
        circle(ctx, x + sw / 2, y + sh / 2, sw * 0.46)
        fill(ctx, (0, 0, 0, 0.25))
        circle(ctx, x + sw / 2, y + sh / 2, 6)
        body(ctx, STEEL, x + sw / 2 - 6, y + sh / 2 - 6, 12, 12, 1)
    x, y, sw, sh = stage.box("slot", 1)
    rounded(ctx, x - 30, y + sh / 2 - 20, 40, 40, 6)
    body(ctx, STEEL_DARK, x - 30, y + sh / 2 - 20, 40, 40, 1.2)
    text(ctx, "M", x - 12, y + sh / 2 + 6, 16, AMBER, SANS, True)


def numbered_cog(ctx, x, y, w, h, thing):
    n = thing.path.split("cog")[-1].split(".")[0]
    cog(ctx, x + w / 2, y + h / 2, w * 0.47, BRASS, 12)
    circle(ctx, x + w / 2, y + h / 2, w * 0.2)
    fill(ctx, PARCHMENT)
    text(ctx, n, x + w / 2, y + h / 2 + w * 0.09, w * 0.25, INK, SANS, True)


def slot_label(ctx, x, y, w, h, thing):
    n = thing.id[-1]
    label_plate(ctx, x + w / 2, y + h / 2, 36, h, f"slot {n}", PARCHMENT)


def front(ctx, x, y, w, h, thing):
    rounded(ctx, x, y + 4, w, h - 8, 3)
    body(ctx, WOOD, x, y, w, h, 1.2)


ART = stage_art(__file__, surface("wood", colour=(0.30, 0.22, 0.16), extra=board), hotspots=False,
                draw={"rackedCog": numbered_cog, "slotLabel1": slot_label, "slotLabel2": slot_label,
                      "slotLabel3": slot_label, "slotLabel4": slot_label, "slotLabel5": slot_label, "front": front})
