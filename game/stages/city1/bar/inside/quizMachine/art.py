"""The quiz machine up close: its cabinet with the marquee, the screen in its three states (the
start card, the question card with a box behind each of the four lettered answers, the results card), and
the prize hatch below that lights up and holds a key once the quiz is won."""

from artkit import *
from artkit.city_things import *
from artkit.bar_things import *

MACHINE = (0.20, 0.18, 0.45)


def background(c):
    bar_room(c.ctx, c.w, c.h, back=(0.0, 0.0, 1.0, 0.86), seed=651)
    vignette(c.ctx, c.w, c.h, 0.6)


def machine(c):
    ctx = c.ctx
    w, h = c.w, c.h
    rounded(ctx, 2, 2, w - 4, h - 4, 10)
    body(ctx, MACHINE, 2, 2, w - 4, h - 4, 1.6)
    rounded(ctx, 20, 6, w - 40, 24, 6)
    fill(ctx, (0.95, 0.35, 0.55))
    text(ctx, "PUB QUIZ", w / 2, 25, 18, WHITE, SANS, True)
    for k, col in enumerate((RED, YELLOW, GREEN, BLUE)):
        button(ctx, 60 + k * 60, 232, 9, col)
    # Coin slot.
    rounded(ctx, w - 44, 250, 20, 8, 2)
    fill(ctx, (0.05, 0.05, 0.06))
    text(ctx, "PRIZE", w / 2, 257, 10, PARCHMENT, SANS, True)


def _card(ctx, w, h, head):
    rounded(ctx, 0, 0, w, h, 6)
    fill(ctx, linear(0, 0, 0, h, [(0, (0.10, 0.16, 0.45)), (1, (0.04, 0.06, 0.20))]), preserve=True)
    outline(ctx, 2)
    ctx.new_path()
    if head:
        text(ctx, head, w / 2, 24, 18, YELLOW, SANS, True, max_width=w - 20)


def start_screen(c):
    ctx = c.ctx
    _card(ctx, c.w, c.h, "THREE QUESTIONS")
    text(ctx, "Answer all three right", c.w / 2, 60, 13, PARCHMENT, SANS, False, max_width=c.w - 20)
    text(ctx, "and win a prize!", c.w / 2, 80, 13, PARCHMENT, SANS, False, max_width=c.w - 20)
    rounded(ctx, 40, 98, c.w - 80, 28, 6)
    fill(ctx, (0.85, 0.25, 0.45))


def question_screen(c, stage):
    ctx = c.ctx
    _card(ctx, c.w, c.h, None)
    sx, sy, _, _ = stage.box("questionScreen")
    for k in range(1, 5):
        p = [q for q in stage.props("answer") if q.get("index") == k][0]
        hs = p["visual"]["hotspot"]
        ax = stage.width / 2 + p["visual"]["x"] - hs["width"] / 2 - sx
        ay = stage.height / 2 + p["visual"]["y"] - hs["height"] / 2 - sy
        rounded(ctx, ax, ay + 1, hs["width"], hs["height"] - 2, 5)
        fill(ctx, (0.25, 0.32, 0.70), preserve=True)
        outline(ctx, 1, (0.6, 0.7, 1.0))
        ctx.new_path()


def results_screen(c):
    ctx = c.ctx
    _card(ctx, c.w, c.h, "RESULTS")
    for k in range(3):
        text(ctx, "\u2605", c.w / 2 - 40 + k * 40, 100, 34, YELLOW, SANS, True)


def screen_area(c):
    # The glass over the screen: a faint sheen, pressed to start.
    ctx = c.ctx
    rounded(ctx, 0, 0, c.w, c.h, 6)
    fill(ctx, (0.7, 0.8, 1.0, 0.5))


ART = {
    "images/background.png": background,
    "images/machine.png": machine,
    "images/startScreen.png": start_screen,
    "images/questionScreen.png": question_screen,
    "images/resultsScreen.png": results_screen,
    "images/screenArea.png": screen_area,
    "images/hatchDoor.png": hatch_closed,
    "images/hatchLit.png": hatch_open,
    "images/key.png": hatch_key,
}
