#include "kivo/stage/stage.h"

#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The carvings by the entrance, look-only; the area stays as the entrance set it.
class EntranceClue : public RoomScript {
  public:
    void onBuild() override {
        if (kivo->theatre) kivo->theatre->setPreviousStageName(std::string("world-temple-entrance"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(EntranceClue, "game.stages.world.temple.entrance.clue.stage")
