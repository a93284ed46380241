/*
 * Answers touches on two props: letting go of the fire brings a complaint, a flash and a cry,
 * while the knife used on the bunting brings only a refusal. The firelight is started on build and
 * then keeps itself going.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/outside/camping/flicker.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

// The fire and the bunting over it: the fire burns, the bunting is not worth the knife.
class Bunting : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-camping"));
        temple_camp::flicker(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "fire") rooms::holdFocus(*stage, prop);
    }

    // The answer waits for the release, and the focus taken in onPropPress is given back first.
    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "fire") return;
        rooms::releaseFocus(*stage);
        if (kivo->messages) kivo->messages->show("|Ouch, stupid fire!|");
        stage->flash(nullptr, 500, Json::array({1, 0, 0, 0.25}));
        rooms::playVariant("will-will_ow", 8);
    }

    // Returns true although nothing is cut; false is kept for the pairs of item and prop that have
    // no answer here.
    bool onItemUse(const std::string& itemId, Prop& prop, const Json&) override {
        if (itemId != "campingKnife" || prop.getID() != "bunting") return false;
        if (kivo->messages)
            kivo->messages->show(
                "|I'm not going to cut this down. Besides, it's too weak to be of any use.|");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bunting, "game.stages.world.temple.outside.camping.bunting.stage")
