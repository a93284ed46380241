from artkit.city2_things import *  # noqa: F401,F403

# The newspaper machine: its window on the rack of papers, the coin price, and once paid the
# window open and the paper taken.


def rack(ctx, x, y, w, h, thing, is_open=False, taken=False):
    rounded(ctx, x + 6, y + 6, w - 12, h - 12, 4)
    fill(ctx, (0.05, 0.05, 0.07), preserve=True)
    outline(ctx, 1.2)
    ctx.new_path()
    if not taken:
        newspaper_thing(ctx, x + 30, y + 40, w - 60, h - 70, "DAILY NEWS")
    if is_open:
        polygon(ctx, [(x + 6, y + 6), (x + w - 6, y + 6), (x + w - 16, y - 20), (x + 16, y - 20)])
        fill(ctx, (*GLASS, 0.4), preserve=True)
        outline(ctx, 1)
        ctx.new_path()
    else:
        rounded(ctx, x + 6, y + 6, w - 12, h - 12, 4)
        fill(ctx, (*GLASS, 0.22), preserve=True)
        outline(ctx, 1.2, STEEL)
        ctx.new_path()


ART = stage_art(__file__, surface("bricks", colour=(0.42, 0.28, 0.24)),
                draw={"machine": lambda ctx, x, y, w, h, t: news_box(ctx, x, y, w, h, window=False),
                      "rack": rack,
                      "paperTaken": lambda ctx, x, y, w, h, t: rack(ctx, x, y, w, h, t, False, True),
                      "open": lambda ctx, x, y, w, h, t: rack(ctx, x, y, w, h, t, True, False),
                      "openPaperTaken": lambda ctx, x, y, w, h, t: rack(ctx, x, y, w, h, t, True, True),
                      "newspaper": lambda ctx, x, y, w, h, t: newspaper_thing(ctx, x, y, w, h),
                      "priceDisplay": lambda ctx, x, y, w, h, t: digital_clock(ctx, x, y, w, h, segment=GREEN,
                                                                               words="1 COIN")})
