/*
 * Runs the outside of the reception door, which can be unlocked here or in the lock's close-up.
 * Both routes end in reveal, which shows the open door and calls opened to clear the mat and
 * keyhole; a later visit calls opened alone. The door leads inside as soon as "doorUnlocked" is
 * set, even before the reveal has played.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kEntrance = "city2-motel-receptionEntrance";

// Outside the reception: the door locked from inside until its own key is fished out.
class ReceptionEntrance : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel"));
        if (rooms::isSet(stage->getFlag("doorJustUnlocked", kEntrance))) {
            // Cleared at once so the reveal plays a single time; the next build takes the unlocked
            // branch instead.
            stage->setFlag("doorJustUnlocked", false, kEntrance);
            // Shut until the reveal opens it.
            stage->hideProp("doorOpen");
            stage->performWithDelay(500, [this](const Json&) { reveal(); });
        } else if (unlocked()) {
            opened();
        } else {
            stage->hideProp("doorOpen");
        }
        // The random start picks whether the blinking arrows begin shown or hidden, with even
        // odds: 1 to 50 hides them, 51 to 100 shows them.
        arrows(Pockle.Random.inRange(1, 100) > 50);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "door") return;
        if (unlocked()) {
            kivo->theatre->changeStage("city2-motel-reception");
            return;
        }
        // With the key selected, the press is left to onItemUse, which would otherwise be joined
        // by a "locked" message and sound.
        if (kivo->inventory && kivo->inventory->getCurrentlySelectedItemID() == std::string("receptionKey"))
            return;
        kivo->messages->show("|It's locked.|");
        rooms::play(rooms::sounds::locked);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (item != "receptionKey" || (id != "door" && id != "keyhole")) return false;
        // "doorJustUnlocked" isn't set on this route, since the reveal is scheduled right here and
        // must not play again on the next visit.
        stage->setFlag("doorUnlocked", true, kEntrance);
        rooms::useUp(item);
        rooms::play("generic-keyInsert");
        stage->performWithDelay(500, [this](const Json&) { reveal(); });
        return true;
    }

  private:
    bool unlocked() const { return rooms::isSet(stage->getFlag("doorUnlocked", kEntrance)); }

    void opened() {
        stage->hideProp("mat");
        stage->hideProp("keyhole");
        if (Prop* door = stage->getProp("door")) door->setVerb("walkThrough");
    }

    void reveal() {
        stage->showProp("doorOpen");
        opened();
        rooms::play(rooms::sounds::unlock);
    }

    // Each call schedules the opposite state half a second later, so one call from onBuild keeps
    // the arrows blinking. A second call would start another chain beside the first.
    void arrows(bool on) {
        if (on)
            stage->showProp("screenArrows");
        else
            stage->hideProp("screenArrows");
        stage->performWithDelay(500, [this, on](const Json&) { arrows(!on); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ReceptionEntrance, "game.stages.city2.motel.receptionEntrance.stage")
