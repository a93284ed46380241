/*
 * Runs the recorder from three flags: "tapePlaced" for a tape in view, "tapeInserted" for one
 * inside, and "pressedButton" for the command held down. Using the tape places it and a timer
 * inserts it a second later; the slot ejects it back into view, and releasing the visible tape
 * returns it to the inventory. Buttons set "pressedButton", and updateButtonVisuals redraws them
 * from it. The two timers have names, so that taking the tape or using another button can cancel
 * the step still pending.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The video recorder under the main room's television: the tape goes in, "rec" records the clue
// that the bridge room's television plays later.
class Recorder : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-mainRoom-tv"));
        // The tape starts hidden; it is shown again if the player left while it was still in view.
        stage->hideProp("tape");
        if (on("tapeInserted")) nameSlotForTape();
        if (on("tapePlaced")) stage->showProp("tape");
        updateButtonVisuals();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "tape" || prop.getID() == "button") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "tape")
            takeTape();
        else if (id == "slot")
            releaseSlot();
        else if (id == "button")
            releaseButton(prop);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "videoTape") return false;
        stage->setFlag("tapePlaced", true);
        stage->showProp("tape");
        kivo->inventory->dropItem("videoTape");
        kivo->audio->play("apartment-inside-mainRoom-vcrInsert");
        nameSlotForTape();
        // Until this fires the tape counts as placed, not inserted, so a button used meanwhile
        // still answers that a tape is needed.
        stage->performWithDelay(
            1000,
            [this](const Json&) {
                stage->hideProp("tape");
                stage->setFlag("tapePlaced", false);
                stage->setFlag("tapeInserted", true);
            },
            1, "hideTape");
        return true;
    }

    void updateButtonVisuals() {
        const auto buttons = stage->getProps("button");
        const auto texts = stage->getProps("text");
        const Json pressed = stage->getFlag("pressedButton");
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Buttons and texts are paired by position; a button without a text gets nullptr,
            // which is skipped below.
            for (Prop* p : {buttons[i], i < texts.size() ? texts[i] : nullptr}) {
                if (!p) continue;
                rooms::setAlpha(*p, 0.01);
                // The string check keeps a cleared flag, which is null, from matching a prop's
                // command.
                if (pressed.is_string() && p->getProperty("command") == pressed) rooms::setAlpha(*p, 1);
            }
        }
    }

  private:
    bool on(const char* flag) const { return rooms::isSet(stage->getFlag(flag)); }

    void nameSlotForTape() {
        if (Prop* slot = stage->getProp("slot")) {
            slot->setName("|tape|");
            slot->setVerb("eject");
        }
    }

    void takeTape() {
        rooms::releaseFocus(*stage);
        // A tape taken before it has slid in must not slide in later as well.
        stage->cancelTimer("hideTape");
        stage->hideProp("tape");
        kivo->inventory->pickupItem("videoTape");
        stage->setFlag("tapePlaced", false);
        stage->setFlag("tapeInserted", false);
    }

    void releaseSlot() {
        if (!on("tapeInserted")) {
            kivo->messages->show("|You need to put a tape in to use it.|");
            return;
        }
        stage->showProp("tape");
        stage->setFlag("tapePlaced", true);
        stage->setFlag("tapeInserted", false);
        kivo->audio->play("apartment-inside-mainRoom-vcrEject");
        // Ejecting also lets a pressed button spring back, with its own click.
        if (!stage->getFlag("pressedButton").is_null()) {
            stage->setFlag("pressedButton", nullptr);
            updateButtonVisuals();
            kivo->audio->play("apartment-inside-mainRoom-vcrClick");
        }
    }

    void releaseButton(Prop& button) {
        kivo->messages->hide();
        // A release still pending from the previous button would otherwise clear this one too
        // soon.
        stage->cancelTimer("stopVHSCommand");
        rooms::releaseFocus(*stage);
        const Json command = button.getProperty("command");
        // Releasing the button that is already down clears the flag; a different one replaces it.
        stage->setFlag("pressedButton", stage->getFlag("pressedButton") == command ? Json(nullptr) : command);
        kivo->audio->play("apartment-inside-mainRoom-vcrClick");
        updateButtonVisuals();
        // With a tape inside, "rec" returns before the timer below, so nothing pops it up again;
        // without one it is released after 1000 ms like the rest.
        if (on("tapeInserted") && command == Json("rec")) {
            stage->setFlag("clueRecorded", true);
            return;
        }
        const char* remark = on("tapeInserted") ? "|It doesn't seem to work.|" : "|It needs a tape first.|";
        stage->performWithDelay(
            1000,
            [this, remark](const Json&) {
                stage->setFlag("pressedButton", nullptr);
                updateButtonVisuals();
                kivo->audio->play("apartment-inside-mainRoom-vcrClick");
                kivo->messages->show(remark);
            },
            1, "stopVHSCommand");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Recorder, "game.stages.city1.apartment.inside.mainRoom.tv.vhs.stage")
