// The props test room: one prop of each kind. It lights the lamp so both the states' image and
// the kinds' own operations show.

#include "kivo/stage.h"

#include "kivo/props/states.h"
#include "kivo/room_script.h"

namespace {

class TestPropsStage : public RoomScript {
  public:
    void onBuild() override {
        if (auto* lamp = dynamic_cast<States*>(stage->getProp("states"))) lamp->setState("on");
    }
};

KIVO_ROOM_SCRIPT(TestPropsStage, "game.stages.test.props.stage")

}  // namespace
