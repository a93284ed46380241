/*
 * Lets the player reach an opening in the wall by placing a ladder, while lamps flicker on their
 * own from the build onward. The flag ladderPlaced is the only state: onItemUse sets it, onBuild
 * reads it to pick which ladder picture to show, and the release on the opening reads it to choose
 * between the next room and a remark.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/entrance/flicker.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The temple's entrance: two flickering lamps and an opening high in the wall, reached once the
// ladder stands under it.
class Entrance : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside"));
        // Exactly one of the two props is hidden here, so they belong together as a pair;
        // onItemUse makes the same swap for a room that is already built.
        if (placed())
            stage->hideProp("ladderArea");
        else
            stage->hideProp("ladder");
        for (const char* id : {"lightLeft", "lightRight"})
            if (Prop* lamp = stage->getProp(id)) temple::flicker(*stage, *lamp);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "opening") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "opening") return;
        rooms::releaseFocus(*stage);
        if (placed())
            kivo->theatre->changeStage("world-temple-preHiddenRoom");
        else
            kivo->messages->show(
                Json("|I admire your confidence in me but I'm too short to reach up there.|"));
    }

    // The ladder goes up wherever it is used in the room.
    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "ladder") return false;
        stage->setFlag("ladderPlaced", true);
        stage->showProp("ladder");
        stage->hideProp("ladderArea");
        rooms::play("temple-stoneHit");
        return rooms::useUp(item);
    }

  private:
    bool placed() const { return rooms::isSet(stage->getFlag("ladderPlaced")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Entrance, "game.stages.world.temple.entrance.stage")
