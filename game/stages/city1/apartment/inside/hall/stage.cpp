/*
 * Runs the hall's door and diary, with the work split between press and release. A press on the
 * door enters the next room, reports the lock or, with the right key selected, does nothing, so
 * that onItemUse can unlock it. The book and the diary take the focus on press and act on release.
 * The unlocked state is a flag of the hall's stage; the diary's state is just its prop's
 * visibility.
 */
#include "kivo/stage/stage.h"

#include <optional>
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kHall = "city1-apartment-inside-hall";

// The flat's hall: the investigation room's locked door and a diary that opens over the room.
class Hall : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::string("city1-apartment-inside-mainRoom"));
        // Each build of the hall also writes these two flags for other stages, the bedroom and the
        // computer.
        stage->setFlag("radioOff", true, "city1-apartment-inside-bedroom");
        stage->setFlag("screensaverActive", true, "city1-apartment-inside-mainRoom-computer");
        stage->hideProp("doorOpen");
        if (unlocked()) stage->showProp("doorOpen");
        // Silent, because nobody is putting the diary down when the room is built.
        hideDiary(true);
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "book" || id == "diary") {
            rooms::holdFocus(*stage, prop);
            return;
        }
        if (id != "noEntry") return;
        const auto selected = kivo->inventory->getCurrentlySelectedItemID();
        // The strange key belongs to a later door.
        if (selected == std::optional<std::string>("weirdKey")) return;
        // Tested before the room key below, so an unlocked door lets the player in even with that
        // key selected.
        if (unlocked()) {
            kivo->theatre->changeStage("city1-apartment-inside-investigationRoom");
            return;
        }
        // The release offers the key to onItemUse.
        if (selected == std::optional<std::string>("investigationRoomKey")) return;
        kivo->audio->play("generic-doorLocked");
        kivo->messages->show("|It's locked. The key must be somewhere in the flat.|");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "book") {
            rooms::releaseFocus(*stage);
            // The book works as a switch for the diary, while a release on the diary itself can
            // only close it.
            if (isDiaryVisible())
                hideDiary(false);
            else
                showDiary(false);
        } else if (id == "diary") {
            rooms::releaseFocus(*stage);
            hideDiary(false);
        }
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        // Returning false reports other items as not used here.
        if (item != "investigationRoomKey") return false;
        // Stored at once, so a press on the door already enters the room during the 500 ms before
        // the open door is drawn.
        stage->setFlag("doorUnlocked", true, kHall);
        kivo->inventory->dropItem("investigationRoomKey");
        kivo->audio->play("generic-doorUnlock");
        // The delayed call gets its own copy of the stage pointer and so does not reach through
        // this script object.
        Stage* self = stage;
        stage->performWithDelay(500, [self](const Json&) {
            kivo->audio->play("generic-doorOpen");
            self->showProp("doorOpen");
        });
        return true;
    }

    void showDiary(bool silent) {
        stage->showProp("diary");
        if (!silent) kivo->audio->play("generic-paper");
    }
    void hideDiary(bool silent) {
        stage->hideProp("diary");
        if (!silent) kivo->audio->play("apartment-inside-bedroom-putDownBook");
    }
    // A stage without the prop counts as a closed diary.
    bool isDiaryVisible() const {
        Prop* diary = stage->getProp("diary");
        return diary && diary->isVisible();
    }

  private:
    bool unlocked() const { return rooms::isSet(stage->getFlag("doorUnlocked", kHall)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Hall, "game.stages.city1.apartment.inside.hall.stage")
