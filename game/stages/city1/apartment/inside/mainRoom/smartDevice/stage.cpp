#include <string>

#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The smart speaker's close-up: the shared smartSpeaker script does the rest. It keeps the
// area as it is.
class SmartDevice : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::string("city1-apartment-inside-mainRoom"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(SmartDevice, "game.stages.city1.apartment.inside.mainRoom.smartDevice.stage")
