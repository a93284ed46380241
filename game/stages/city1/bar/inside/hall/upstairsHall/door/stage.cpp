/*
 * Takes the hall keys one at a time and opens the door once no slot is empty. A used key leaves
 * the inventory and becomes a keyNReplaced flag; showKeysInDoor then redraws the slots from those
 * flags, and its count decides whether the door unlocks. The unlocked state is stored under
 * bar::kUpstairs, not on this stage.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "game/stages/city1/bar/inside/hall/upstairsHall/hall_keys.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The hidden door close up: five keys in any order, and the fifth opens it.
class HallDoor : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kUpstairs));
        bar::showKeysInDoor(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "door") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "door") return;
        rooms::releaseFocus(*stage);
        if (unlocked()) return;
        const int missing = bar::showKeysInDoor(*stage);
        if (missing > 0) kivo->messages->show(remark(missing), nullptr, {Json(missing)});
        kivo->audio->play("generic-doorLocked");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        const auto n = bar::hallKeyNumber(item);
        // Nothing has changed before this test, so an item that is no hall key stays in the
        // inventory.
        if (!n) return false;
        kivo->inventory->dropItem(item);
        // Written to this stage but read by showKeysInDoor under bar::kDoor, so both must name the
        // same stage.
        stage->setFlag("key" + std::to_string(*n) + "Replaced", true);
        kivo->audio->play("generic-keyInsert");
        if (bar::showKeysInDoor(*stage) == 0 && !unlocked()) {
            // Set ahead of the two timers, so leaving during the wait still leaves the door
            // unlocked. Both delays count from the key going in: the lock sounds at 500 ms, the
            // door opens at 1000 ms.
            stage->setFlag("doorUnlocked", true, bar::kUpstairs);
            stage->performWithDelay(500, [](const Json&) { kivo->audio->play("generic-doorUnlock"); });
            stage->performWithDelay(1000, [](const Json&) {
                kivo->audio->play("generic-doorOpen");
                kivo->theatre->changeStage(bar::kUpstairs);
            });
        }
        return true;
    }

  private:
    static const char* remark(int missing) {
        if (missing == 1) return "|There is just <> key left to go.|";
        if (missing == 5) return "|It looks like there are <> keys needed for the door.|";
        return "|There are still <> keys needed.|";
    }
    bool unlocked() const { return rooms::isSet(stage->getFlag("doorUnlocked", bar::kUpstairs)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(HallDoor, "game.stages.city1.bar.inside.hall.upstairsHall.door.stage")
