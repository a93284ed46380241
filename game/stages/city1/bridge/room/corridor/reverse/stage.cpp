#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The corridor seen from the second room; back leads to the second room as it is lit.
class CorridorReverse : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(rooms::isSet(stage->getFlag("lightOff", "city1-bridge-room2"))
                                            ? "city1-bridge-room2-dark"
                                            : "city1-bridge-room2"));
        if (!rooms::isSet(stage->getFlag("glassPlaced", "city1-bridge-room-corridor-screen")))
            stage->hideProp("glassPlate");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CorridorReverse, "game.stages.city1.bridge.room.corridor.reverse.stage")
