#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/stages/world/temple/outside/camping/flicker.h"
#include "kivo/stage/room_script.h"

namespace {

// The camp by the vines, lit by its fire; the ladder lies here and the path goes on to the
// temple front.
class Camping : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-vines"));
        temple_camp::flicker(*stage);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Camping, "game.stages.world.temple.outside.camping.stage")
