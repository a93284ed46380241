#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The test hall: the back button leads to the lobby.
class TestHall : public RoomScript {
  public:
    void onBuild() override { kivo->theatre->setPreviousStageName("test-lobby"); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestHall, "game.stages.test.hall.stage")
