from artkit.city2_things import *  # noqa: F401,F403

# The bell close up: the bell in its state of repair and its button, and the code box beside it:
# six arrows over six columns of dots, a row of six numbered buttons, and the hatch that opens on
# the card.


def code_box(ctx, x, y, w, h, thing):
    panel(ctx, x, y, w, h, (0.30, 0.30, 0.40), 8)


def arrow_mark(ctx, x, y, w, h, thing):
    polygon(ctx, [(x + w / 2, y + h - 1), (x + 2, y + 2), (x + w - 2, y + 2)])
    body(ctx, AMBER, x, y, w, h, 0.8)


def dot(ctx, x, y, w, h, thing):
    lamp(ctx, x + w / 2, y + h / 2, w * 0.4, "lit", AMBER, "indicator")


def button_row(ctx, x, y, w, h, thing):
    rounded(ctx, x, y, w, h, 4)
    body(ctx, STEEL_DARK, x, y, w, h, 1)


def press(ctx, x, y, w, h, thing):
    button(ctx, x + w / 2, y + h / 2, h * 0.36, (0.80, 0.80, 0.78), square=True, label=str(thing.index))


def under(ctx, w, h, stage):
    for i in range(1, 7):
        x, y, bw, bh = stage.box("button", i)
        press(ctx, x, y, bw, bh, Thing({"id": "button", "index": i}, stage))
    for p in stage.definition["props"]:
        if p["id"] == "dot":
            x, y, dw, dh = prop_box(stage, p)
            lamp(ctx, x + dw / 2, y + dh / 2, dw * 0.4, "dark", AMBER, "indicator")


def scene(c, stage):
    surface("wood")(c, stage)


ART = stage_art(__file__, scene,
                draw={"bellStage": lambda ctx, x, y, w, h, t: bell_thing(ctx, x, y, w, h, t.index - 1),
                      "bellButton": lambda ctx, x, y, w, h, t: (rounded(ctx, x + 14, y + h - 12, w - 28, 10, 3),
                                                                body(ctx, WOOD_DARK, x, y, w, h, 1)),
                      "bellPressed": lambda ctx, x, y, w, h, t: None,
                      "codeBox": code_box, "arrow": arrow_mark, "dot": dot, "buttonRow": button_row, "button": press,
                      "hatch": lambda ctx, x, y, w, h, t: panel(ctx, x, y, w, h, (0.30, 0.30, 0.40), 8),
                      "card": lambda ctx, x, y, w, h, t: card(ctx, x + 4, y + 4, w - 8, h - 8, "MOTEL", ("", ""),
                                                              PURPLE, photo=False),
                      "cardClue": lambda ctx, x, y, w, h, t: (glow(ctx, x + w / 2, y + h / 2, w * 0.5, PURPLE, 0.5),
                                                              text(ctx, "HANGAR", x + w / 2, y + h * 0.62, h * 0.3,
                                                                   lighter(PURPLE, 0.6), SANS, True, max_width=w * 0.8))},
                under={"codeBox": lambda ctx, x, y, w, h, t: None})
