/*
 * Registers the shared OpeningLinesOnly script, given city1-bar-inside-bar, for this stage.
 */
#include "game/stages/city1/apartment/opening_lines_only.h"

KIVO_ROOM_SCRIPT(apartment::OpeningLinesOnly<"city1-bar-inside-bar">,
                 "game.stages.city1.bar.inside.bar.tv.cctv.cellar.stage")
