#include "kivo/core.h"
#include "kivo/room_script.h"
#include "kivo/theatre.h"

namespace {

// The test hall: the back button leads to the lobby.
class TestHall : public RoomScript {
  public:
    void onBuild() override { kivo->theatre->setPreviousStageName("test-lobby"); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestHall, "game.stages.test.hall.stage")
