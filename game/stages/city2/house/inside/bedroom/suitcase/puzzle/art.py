from artkit.city2_things import *  # noqa: F401,F403

# The suitcase's lock: three buttons, each sliding into one of three numbered sockets.


def socket(ctx, x, y, w, h, thing):
    rounded(ctx, x + 2, y + 2, w - 4, h - 4, 5)
    fill(ctx, (0.05, 0.05, 0.06), preserve=True)
    outline(ctx, 1)
    ctx.new_path()
    text(ctx, str(thing.clue), x - 10, y + h / 2 + 6, 16, PARCHMENT, SANS, True)


def press(ctx, x, y, w, h, thing):
    rounded(ctx, x + 4, y + 4, w - 8, h - 8, 5)
    body(ctx, BRASS, x, y, w, h, 1.2)
    text(ctx, str(thing.clue), x + w / 2, y + h / 2 + 6, 17, INK, SANS, True)


def lid(ctx, w, h, stage):
    rounded(ctx, 150, 20, 400, 320, 16)
    body(ctx, (0.42, 0.22, 0.14), 150, 20, 400, 320, 1.6)


ART = stage_art(__file__, surface("carpet", colour=(0.55, 0.55, 0.62), extra=lid),
                draw={"socket": socket, "button": press})
