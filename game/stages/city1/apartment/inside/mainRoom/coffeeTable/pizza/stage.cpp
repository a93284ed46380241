/*
 * Registers the pizza close-up as an OpeningLinesOnly stage given the coffee table's name.
 */
#include "game/stages/city1/apartment/opening_lines_only.h"

using Pizza = apartment::OpeningLinesOnly<"city1-apartment-inside-mainRoom-coffeeTable">;

KIVO_ROOM_SCRIPT(Pizza, "game.stages.city1.apartment.inside.mainRoom.coffeeTable.pizza.stage")
