/*
 * Turns dough used in the room into a two-step picture change, with the result kept in a stage
 * flag from which onBuild restores the final picture.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kWringer = "city2-motel-room-wringer";

// The wringer rolls the dough flat.
class Wringer : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        stage->hideProp("animation1");
        stage->hideProp("animation2");
        if (rooms::isSet(stage->getFlag("doughRolled", kWringer))) stage->showProp("animation2");
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (itemId != "dough") return false;
        // The flag is stored before the 500 ms wait, so a rebuild during the wait already shows
        // animation2, without the first step.
        stage->setFlag("doughRolled", true, kWringer);
        stage->showProp("animation1");
        rooms::play("motel-thud");
        stage->performWithDelay(500, [this](const Json&) {
            stage->hideProp("animation1");
            stage->showProp("animation2");
            rooms::play("motel-squeak");
        });
        return rooms::useUp(itemId);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Wringer, "game.stages.city2.motel.room.wringer.stage")
