#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/outside/bridge_outside.h"
#include "kivo/stage/room_script.h"

namespace {

using namespace bridge_outside;

// The opened box: seeing it is enough to set the payphone ringing, until the call is answered.
class BoxOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        if (rooms::isSet(stage->getFlag("phoneAnswered", kPhone))) return;
        stage->setFlag("phoneRinging", true, kPhone);
        stage->setFlag("phoneJustStartedRinging", true, kPhone);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BoxOpen, "game.stages.city1.bridge.outside.room.boxOpen.stage")
