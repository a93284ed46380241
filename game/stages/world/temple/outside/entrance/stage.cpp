/*
 * Builds the scene from two flags, the ladder's kept under this room's name and the vine's read
 * from the platform's, and hides whichever prop is not in place. The ladder item used on the rocks
 * stands the ladder up, and a release on the ladder puts it back in the inventory. Both ways
 * change flag and prop together, so the next build shows the same scene. Touching something
 * climbable brings only a message, chosen from the same state.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kEntrance = "world-temple-outside-entrance";
const char* const kPlatform = "world-temple-outside-platform";

// Arrival at the temple and the first room of chapter 7: a ledge too high to climb, the ladder
// that can be stood against the rocks and taken back, and the tied vine hanging down.
class Entrance : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::nullopt);
        // The journey's tools stay behind in the hangar's chapter.
        if (kivo->inventory)
            for (const char* item : {"binoculars", "map", "keys", "windsock"})
                kivo->inventory->dropItem(item);
        if (!vineTied()) stage->hideProp("vine");
        if (!ladderPlaced()) stage->hideProp("ladder");
        rooms::entryGateway(*stage, 6);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (climbable(prop.getID()) || prop.getID() == "ladder") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (climbable(id)) {
            rooms::releaseFocus(*stage);
            if (kivo->messages) kivo->messages->show(climbMessage());
        } else if (id == "ladder") {
            rooms::releaseFocus(*stage);
            // The flag is cleared along with hiding the prop; left set, it would make the next
            // build show a ladder that the player already carries.
            stage->setFlag("ladderPlaced", false, kEntrance);
            stage->hideProp("ladder");
            if (kivo->inventory) kivo->inventory->pickupItem("ladder");
        }
    }

    bool onItemUse(const std::string& itemId, Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        // The shrubs take the ladder too, although climbable leaves them out and a plain release
        // on them gets no message.
        if (itemId != "ladder" || (id != "ledge" && id != "rocks" && id != "shrubs")) return false;
        stage->setFlag("ladderPlaced", true, kEntrance);
        stage->showProp("ladder");
        rooms::play("temple-stoneHit");
        return rooms::useUp("ladder");
    }

  private:
    static bool climbable(const std::string& id) { return id == "ledge" || id == "vine" || id == "rocks"; }
    bool vineTied() const { return rooms::isSet(stage->getFlag("vinePlaced", kPlatform)); }
    bool ladderPlaced() const { return rooms::isSet(stage->getFlag("ladderPlaced", kEntrance)); }

    // The order decides when several conditions hold: a tied vine is spoken of even if the ladder
    // stands as well, and the inventory is asked only when neither is in place.
    const char* climbMessage() const {
        if (vineTied()) return "|The vine isn't long enough to reach from down here.|";
        if (ladderPlaced()) return "|The ladder isn't long enough to reach the ledge.|";
        if (kivo->inventory && kivo->inventory->hasItemBeenPickedUp("ladder")) return "|It's very high.|";
        return "|I can't climb up there.|";
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Entrance, "game.stages.world.temple.outside.entrance.stage")
