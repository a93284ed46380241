/*
 * Sends the player from the computer to one of two stages, chosen at the moment of release from
 * the stages already visited.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

constexpr const char* kClue = "city2-hangar-controlTower-computer-clue";
constexpr const char* kBoot = "city2-hangar-controlTower-computer-startingScreen";

// The tower room: the computer opens straight onto the clue once it has been earned.
class ControlTower : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-outside"));
        // The prop stays hidden until wool has been picked up, the reverse of an item waiting to
        // be taken.
        if (!kivo->inventory->hasItemBeenPickedUp("wool")) stage->hideProp("wool");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "computer") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "computer") return;
        rooms::releaseFocus(*stage);
        // The quiz leads to the clue after a run without mistakes, so a visit there stands for a
        // win.
        kivo->theatre->changeStage(kivo->theatre->hasStageBeenVisited(kClue) ? kClue : kBoot);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ControlTower, "game.stages.city2.hangar.controlTower.stage")
