/*
 * Runs the dark lobby, where only the doors respond. If the testing door has just been unlocked,
 * onBuild clears that mark and moves on to the lit lobby after a delay of 500.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/mindLobby/lobby_doors.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The lobby below the underwater hatch, still in the dark. It takes no items.
class DarkLobby : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mainRoom-water"));
        if (!rooms::isSet(stage->getFlag("testingDoorJustUnlocked", mind_lobby::kLobby))) return;
        // Clearing the mark keeps a later build of this stage from jumping to the lit lobby again.
        stage->setFlag("testingDoorJustUnlocked", false, mind_lobby::kLobby);
        stage->performWithDelay(
            500, [](const Json&) { kivo->theatre->changeStage("world-temple-mindLobby-lightsOn"); });
    }

    void onPropPress(Prop& prop, const Json&) override { mind_lobby::pressDoor(*stage, prop); }
    void onPropRelease(Prop& prop, const Json&) override { mind_lobby::releaseDoor(*stage, prop); }
};

}  // namespace

KIVO_ROOM_SCRIPT(DarkLobby, "game.stages.world.temple.mindLobby.stage")
