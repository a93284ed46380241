#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/stair_light.h"
#include "kivo/stage/room_script.h"

namespace {

// The basement landing: the lift's lowest floor under a flickering stair light.
class Basement : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer"));
        apartment::flickerStairLight(*stage);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Basement, "game.stages.city1.apartment.basement.stage")
