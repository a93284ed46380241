/*
 * Registers the lower vent room in its Ring look, which turns on LowerVent's egg and clue
 * handling.
 */
#include "game/stages/city2/house/inside/utility/vent/lower_vent.h"

namespace {

class UtilityVentRing : public LowerVent {
  public:
    UtilityVentRing() : LowerVent(Look::Ring) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(UtilityVentRing, "game.stages.city2.house.inside.utility.vent.ring.stage")
