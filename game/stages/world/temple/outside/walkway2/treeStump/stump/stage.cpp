/*
 * Hides the props marked as errors on build and answers a touch on the stump with a message,
 * keeping no state of its own.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

// Close-up of the tree stump: nothing to find; the props marked as errors never show.
class Stump : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway2-treeStump"));
        for (Prop* p : stage->getPropsWithProperty("isError", true)) p->hide();
    }

    // The press takes the focus and the release gives it back, so both must test for the same id;
    // otherwise the focus could stay held.
    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "stump") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "stump") return;
        rooms::releaseFocus(*stage);
        if (kivo->messages) kivo->messages->show("|Just an ordinary tree stump, nothing to see here.|");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Stump, "game.stages.world.temple.outside.walkway2.treeStump.stump.stage")
