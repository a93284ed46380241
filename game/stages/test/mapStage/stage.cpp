#include "kivo/core/core.h"
#include "kivo/navigation/locations.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// A small map stage: the player marker stands where the player came from.
class TestMapStage : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName("test-map");
        kivo->locations->setArea("test");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestMapStage, "game.stages.test.mapStage.stage")
