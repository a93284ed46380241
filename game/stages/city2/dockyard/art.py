from artkit.city2_things import *  # noqa: F401,F403

# The dockyard at night: the quay's edge, black water and the boats moored along it.


def quay(ctx, w, h, hy, stage):
    ctx.rectangle(0, hy, w, h - hy)
    fill(ctx, linear(0, hy, 0, h, [(0, WATER), (1, darker(WATER, 0.4))]))
    r = rng(7)
    for _ in range(60):
        x, y = r.uniform(0, w), r.uniform(hy + 4, h - 60)
        ctx.rectangle(x, y, r.uniform(6, 20), 0.8)
        fill(ctx, (*AMBER, 0.25))
    ctx.rectangle(0, h - 50, w, 50)
    body(ctx, CONCRETE, 0, h - 50, w, 50, 1.4)
    for x in (120, 360, 580):
        rounded(ctx, x, h - 66, 18, 20, 4)
        body(ctx, STEEL_DARK, x, h - 66, 18, 20, 1)


def boats(ctx, x, y, w, h, thing):
    for i, (bx, col) in enumerate([(0.05, (0.55, 0.12, 0.12)), (0.55, (0.20, 0.30, 0.50))]):
        px = x + w * bx
        bw = w * 0.4
        polygon(ctx, [(px, y + h * 0.55), (px + bw, y + h * 0.55), (px + bw * 0.85, y + h * 0.9), (px + bw * 0.1, y + h * 0.9)])
        body(ctx, col, px, y + h * 0.55, bw, h * 0.35, 1.2)
        ctx.rectangle(px + bw * 0.3, y + h * 0.35, bw * 0.35, h * 0.2)
        body(ctx, PARCHMENT, px, y + h * 0.35, bw, h * 0.2, 1)
        ctx.rectangle(px + bw * 0.45, y + h * 0.05, 2, h * 0.3)
        fill(ctx, STEEL)


ART = stage_art(__file__, outdoors(horizon=0.5, ground_fn=None, extra=quay), draw={"boats": boats})
