// The props test room: one prop of each kind. It lights the lamp so both the states' image and
// the kinds' own operations show.

#include "kivo/stage/stage.h"

#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"

namespace {

class TestPropsStage : public RoomScript {
  public:
    void onBuild() override {
        if (auto* lamp = dynamic_cast<States*>(stage->getProp("states"))) lamp->setState("on");
    }

    // A member's own position counts from the content centre, so inside its group it is put on the
    // group's origin, wherever the centre lies on this screen.
    void onUpdate(double) override {
        Prop* member = stage->getProp("groupMember");
        if (!member || !member->getVisual()) return;
        member->getVisual()->x = 0;
        member->getVisual()->y = 0;
    }
};

KIVO_ROOM_SCRIPT(TestPropsStage, "game.stages.test.props.stage")

}  // namespace
