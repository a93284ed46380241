"""The lift on the second floor up close: its doors, display and call plate; when they open on a
wrong call a red crowbar is found jammed where the car should be, on a right one the car itself."""

from artkit import *
from artkit.city_things import *
from artkit.apartment_things import *


def background(c, stage):
    ctx = c.ctx
    landing_wall(ctx, c.w, c.h, 191, 210)
    tiles(ctx, 0, 300, c.w, 60, LANDING_FLOOR, 30)
    lift_landing(ctx, stage)
    # Behind the doors: the empty shaft, seen whenever nothing stands in it.
    x, y, w, h = stage.box("liftDoors")
    empty_shaft(ctx, x, y, w, h)
    pool_of_light(ctx, c.w * 0.45, 120, 220, 130, AMBER, 0.18)
    vignette(ctx, c.w, c.h, 0.55)


def car_frame(c):
    lift_car(c.ctx, 0, 0, c.w, c.h)


def crowbar_frame(c, stage):
    """The shaft with the crowbar wedged across it, inside the hotspot that picks it up."""
    ctx = c.ctx
    empty_shaft(ctx, 0, 0, c.w, c.h)
    x, y, w, h = stage.box("liftOpen", of="crowbar/1.png")
    crowbar(ctx, x + 6, y + 4, x + w - 8, y + h - 4, 6)


ART = {
    "images/background.png": background,
    **lift_set("floor2/lift", doors_see_through=True),
}
for _n in range(1, 5):
    ART[f"car/{_n}.png"] = car_frame
    ART[f"crowbar/{_n}.png"] = crowbar_frame
