/*
 * Builds the alcove from the state of the plate lock and sends the player on to it. Each build
 * first hides the props that change, then shows those that match how far the chest has been
 * opened. The chest's press and release work as a pair around the focus, and the release either
 * reports an empty chest or changes to the lock stage.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/stairs/alcove/plate_lock.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The alcove on the stairs: the chest locked by sliding plates, which holds the staff.
class TempleStairsAlcove : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-stairs"));
        for (const char* id : {"solved", "open", "staff"}) stage->hideProp(id);
        if (!plate_lock::plateReplaced(*stage)) stage->hideProp("plate");
        switch (rooms::revealState(*stage, plate_lock::kLock, "chestUnlocked", "chestJustUnlocked")) {
            case rooms::Reveal::JustOpened:
                stage->showProp("solved");
                // The solved picture stands alone for half a second before the open chest and the
                // staff appear; a later visit shows them at once.
                stage->performWithDelay(500, [this](const Json&) {
                    stage->showProp("open");
                    stage->showProp("staff");
                });
                break;
            case rooms::Reveal::Opened:
                stage->showProp("solved");
                stage->showProp("open");
                rooms::itemProp(*stage, "staff", "staff", true);
                break;
            case rooms::Reveal::Closed:
                break;
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "chest") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "chest") return;
        rooms::releaseFocus(*stage);
        // The flag is read under the lock's id, not this stage's own, because the chest's state is
        // kept there.
        if (rooms::isSet(stage->getFlag("chestUnlocked", plate_lock::kLock)))
            kivo->messages->show("|It's empty now so no need to look at it.|");
        else
            kivo->theatre->changeStage(plate_lock::kLock);
    }

    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        // Other items are refused with false, while the plate is accepted on whichever prop it is
        // used.
        if (itemId != "plate") return false;
        plate_lock::putPlateBack(*stage, "plate");
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleStairsAlcove, "game.stages.world.temple.stairs.alcove.stage")
