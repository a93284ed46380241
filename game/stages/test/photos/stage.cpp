#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The photo room: the camera is handed over on arrival, so photos can be taken here before the
// rest of the player tools exist; the back button leads to the chapter room.
class TestPhotos : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName("test-chapter");
        if (!kivo->inventory->hasItemBeenPickedUp("camera")) kivo->inventory->pickupItem("camera", true);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestPhotos, "game.stages.test.photos.stage")
