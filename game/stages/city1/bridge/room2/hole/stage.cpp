/*
 * Opens the chained box with the small key. The flag boxUnlocked decides between the closed and
 * the opened props when the stage is built, and open() serves both a rebuilt stage and the moment
 * of unlocking.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room2/room2.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace room2;

// The hole in the floor: a box wrapped in a chain that the small key opens.
class Room2Hole : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        if (rooms::isSet(stage->getFlag("boxUnlocked"))) {
            open();
        } else {
            stage->hideProp("looseChain");
            stage->hideProp("box");
        }
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "chainKey") return false;
        // Stored before the half-second delay, so a player who leaves while the chain comes off
        // still finds the box open next time.
        stage->setFlag("boxUnlocked", true);
        kivo->audio->play("startingRoom-lockUnlock");
        kivo->inventory->dropItem("chainKey");
        stage->performWithDelay(500, [this](const Json&) {
            kivo->audio->play("startingRoom-lockRemoveChain");
            open();
        });
        return true;
    }

  private:
    void open() {
        stage->showProp("box");
        stage->showProp("looseChain");
        stage->hideProp("chainedBox");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Room2Hole, "game.stages.city1.bridge.room2.hole.stage")
