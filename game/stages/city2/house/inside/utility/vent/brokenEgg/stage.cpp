/*
 * Registers the lower vent room in its BrokenEgg look; everything it does is inherited from
 * LowerVent.
 */
#include "game/stages/city2/house/inside/utility/vent/lower_vent.h"

namespace {

class UtilityVentBrokenEgg : public LowerVent {
  public:
    UtilityVentBrokenEgg() : LowerVent(Look::BrokenEgg) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(UtilityVentBrokenEgg, "game.stages.city2.house.inside.utility.vent.brokenEgg.stage")
