#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The opened slider box: what lies in it is its definition.
class SliderBoxOpen : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string("city1-bridge-room")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(SliderBoxOpen, "game.stages.city1.bridge.room.sliderBox.open.stage")
