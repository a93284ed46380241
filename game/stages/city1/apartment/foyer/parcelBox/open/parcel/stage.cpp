#include "game/stages/city1/apartment/opening_lines_only.h"

// Being visited is what opens the stairs.
KIVO_ROOM_SCRIPT(apartment::OpeningLinesOnly<"city1-apartment-foyer-parcelBox-open">,
                 "game.stages.city1.apartment.foyer.parcelBox.open.parcel.stage")
