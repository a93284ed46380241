from artkit.city2_things import *  # noqa: F401,F403

# The reception's front door: locked, a mat before it, the gap under it, the key return box on the
# wall and an arrow sign pointing in.

ART = stage_art(__file__, indoors(wall=(0.42, 0.28, 0.24), walls="bricks", floor=CONCRETE_DARK, floors="concrete",
                                  back=(0.08, 0.06, 0.92, 0.80)),
                draw={"doorClosed": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "closed", (0.25, 0.35, 0.45),
                                                                    window=True, sign="OFFICE"),
                      "doorOpen": lambda ctx, x, y, w, h, t: door(ctx, x, y, w, h, "open"),
                      "mat": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y, w, h, 3),
                                                         body(ctx, (0.35, 0.22, 0.12), x, y, w, h, 1)),
                      "screenArrows": lambda ctx, x, y, w, h, t: sign(ctx, x, y, w, h, ">> reception >>",
                                                                      (0.10, 0.10, 0.12), AMBER),
                      "door": lambda ctx, x, y, w, h, t: None,
                      "keyhole": lambda ctx, x, y, w, h, t: keyhole(ctx, x, y, w, h),
                      "lock": lambda ctx, x, y, w, h, t: padlock(ctx, x + w / 2, y + h / 2 + 3, w * 0.7),
                      "underDoor": lambda ctx, x, y, w, h, t: (rounded(ctx, x, y + h * 0.4, w, h * 0.3, 2),
                                                               fill(ctx, (0.02, 0.02, 0.03))),
                      "keyReturnBox": lambda ctx, x, y, w, h, t: (panel(ctx, x, y, w, h, STEEL_DARK, 4),
                                                                  label_plate(ctx, x + w / 2, y + 16, w * 0.8, 12,
                                                                              "KEYS"),
                                                                  groove(ctx, x + 12, y + h * 0.5, w - 24, 8))})
