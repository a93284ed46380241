#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The cabin by the third walkway: the way to its panel and its box of lights.
class TempleCabin : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-outside-walkway3")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleCabin, "game.stages.world.temple.outside.walkway3.cabin.stage")
