/*
 * Keeps the desk shut until the key is used, and remembers the unlocking in a flag. Using the key
 * spends it, sets the flag and moves to the open desk half a second later. From then on a press on
 * the desk goes there directly.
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
#include "kivo/tools/messages.h"

namespace {

const char* const kOpen = "world-island-house-livingRoom-writingDesk-open";

// The writing desk, locked until the key from the cat's bed opens it.
class WritingDesk : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-island-house-livingRoom")); }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        // Only the item is checked, not the prop it is used on.
        if (item != "islandKey") return false;
        kivo->inventory->dropItem(item);
        stage->setFlag("deskUnlocked", true);
        rooms::play(rooms::sounds::unlock);
        stage->performWithDelay(500, [](const Json&) {
            rooms::play("island-deskOpen");
            kivo->theatre->changeStage(kOpen);
        });
        return true;
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "desk") return;
        if (rooms::isSet(stage->getFlag("deskUnlocked"))) {
            kivo->theatre->changeStage(kOpen);
            return;
        }
        const auto selected = kivo->inventory->getCurrentlySelectedItemID();
        // With the key selected the press stays silent and leaves the answer to onItemUse, or the
        // locked message would show while the key is being used.
        if (selected && *selected == "islandKey") return;
        kivo->messages->show("|It's locked.|");
        rooms::play(rooms::sounds::locked);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(WritingDesk, "game.stages.world.island.house.livingRoom.writingDesk.stage")
