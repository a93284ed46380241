#include "kivo/stage/stage.h"

#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The tools room: the back zone and button lead to the hall; ringing the bell completes a hint.
class TestTools : public RoomScript {
  public:
    void onBuild() override { kivo->theatre->setPreviousStageName("test-hall"); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "bell") _pressedBell = true;
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "bell" || !_pressedBell) return;
        _pressedBell = false;
        stage->setFlag("bellRung", true);
    }

  private:
    bool _pressedBell = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(TestTools, "game.stages.test.tools.stage")
