/*
 * Registers the lower vent room in its Empty look, where placing the ring makes a sound.
 */
#include "game/stages/city2/house/inside/utility/vent/lower_vent.h"

namespace {

class UtilityVent : public LowerVent {
  public:
    UtilityVent() : LowerVent(Look::Empty) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(UtilityVent, "game.stages.city2.house.inside.utility.vent.stage")
