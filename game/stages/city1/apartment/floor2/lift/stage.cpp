#include "game/stages/city1/apartment/opening_lines_only.h"

// The lift itself is the shared script the stage lists.
KIVO_ROOM_SCRIPT(apartment::OpeningLinesOnly<"city1-apartment-floor2">,
                 "game.stages.city1.apartment.floor2.lift.stage")
