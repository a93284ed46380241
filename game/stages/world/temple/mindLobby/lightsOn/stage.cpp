/*
 * Runs the lit lobby, whose two doors follow flags kept under the dark lobby's name. onBuild opens
 * the testing door with sound and a delay when revealState reports it as just unlocked, and at
 * once when it was opened earlier. Presses and releases go to the shared door helpers. onItemUse
 * stores exitDoorUnlocked before the timed sounds start, so the helpers already treat the exit as
 * unlocked while they run.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/mindLobby/lobby_doors.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using mind_lobby::kLobby;

// The lobby lit: the testing door the scale opens, the exit door the pilot's licence opens, and
// the generator flickering.
class LitLobby : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mainRoom-water"));
        stage->hideProp("doubleDoorsOpen");
        switch (rooms::revealState(*stage, kLobby, "testingDoorUnlocked", "testingDoorJustUnlocked")) {
            case rooms::Reveal::JustOpened:
                rooms::play(rooms::sounds::unlock);
                stage->performWithDelay(500, [this](const Json&) {
                    stage->showProp("doubleDoorsOpen");
                    rooms::play("generic-doorOpen");
                });
                break;
            case rooms::Reveal::Opened:
                stage->showProp("doubleDoorsOpen");
                break;
            case rooms::Reveal::Closed:
                break;
        }
        if (rooms::isSet(stage->getFlag("exitDoorUnlocked", kLobby)))
            stage->showProp("exitDoorOpen");
        else
            stage->hideProp("exitDoorOpen");
        rooms::flickerOnOff(*stage, "generator");
    }

    void onPropPress(Prop& prop, const Json&) override { mind_lobby::pressDoor(*stage, prop); }
    void onPropRelease(Prop& prop, const Json&) override { mind_lobby::releaseDoor(*stage, prop); }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        // The licence works on the exit itself as well as on cardSlot; anywhere else, or with
        // another item, nothing changes and false is returned.
        if (item != "pilotLicence" || (prop.getID() != "exit" && prop.getID() != "cardSlot")) return false;
        rooms::play(rooms::sounds::beep);
        stage->setFlag("exitDoorUnlocked", true, kLobby);
        rooms::useUp(item);
        rooms::play("temple-cardSwipe");
        // The second timer starts inside the first: the unlock sound comes 500 after the swipe,
        // and the door opens at 1000.
        stage->performWithDelay(500, [this](const Json&) {
            rooms::play(rooms::sounds::unlock);
            stage->performWithDelay(500, [this](const Json&) {
                rooms::play("generic-doorOpen");
                stage->showProp("exitDoorOpen");
            });
        });
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LitLobby, "game.stages.world.temple.mindLobby.lightsOn.stage")
