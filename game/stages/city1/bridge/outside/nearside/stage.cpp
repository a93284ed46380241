/*
 * Shows the camera position stored in this stage's flag by hiding the second and third pictures
 * and bringing back the matching one; any other value, including an unset flag, leaves both
 * hidden.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The near side, with one of three camera positions.
class Nearside : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-outside"));
        stage->hideProp("cameraPos2");
        stage->hideProp("cameraPos3");
        const Json position = stage->getFlag("cameraPosition");
        if (position == Json(2)) stage->showProp("cameraPos2");
        if (position == Json(3)) stage->showProp("cameraPos3");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Nearside, "game.stages.city1.bridge.outside.nearside.stage")
