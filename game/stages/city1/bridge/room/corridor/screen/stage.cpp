/*
 * Lets the player place the glass plate in the frame and remembers it with a flag on this stage.
 * The corridor and its reverse view read that flag under this stage's ID to decide whether to show
 * their own plate.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The corridor's screen frame, which takes the glass plate from the pilot licence.
class CorridorScreen : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-room-corridor"));
        if (!rooms::isSet(stage->getFlag("glassPlaced"))) stage->hideProp("glass");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        // The item alone decides, so the plate may be used on any prop here; other items are
        // refused before anything changes.
        if (item != "glassPlate") return false;
        stage->showProp("glass");
        stage->setFlag("glassPlaced", true);
        kivo->inventory->dropItem("glassPlate");
        kivo->audio->play("tunnel-glassPlate");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CorridorScreen, "game.stages.city1.bridge.room.corridor.screen.stage")
