/*
 * Sells one newspaper for the coins and shows the machine closed, open or emptied. What lasts is
 * whether it was paid and whether the paper was ever picked up; whether the door is open is known
 * only for the current visit. A press on the rack reads these three together to decide between a
 * message, opening the door and taking the paper.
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

// The coin flag is kept under the machine's own key.
const char* const kMachine = "city2-motel-newspaperMachine";

// The newspaper vending machine: one coin, one newspaper.
class NewspaperMachine : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel"));
        // All variants start hidden, and the lines below bring back the one that fits the stored
        // state.
        for (const char* id : {"open", "openPaperTaken", "paperTaken", "priceDisplay"}) stage->hideProp(id);
        stage->disableProp("newspaper");
        if (taken()) stage->showProp("paperTaken");
        // Paid but not taken happens when the player left before taking the paper; the door is
        // shut again, and a press on the rack reopens it without another coin.
        if (paid() && !taken()) stage->showProp("priceDisplay");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "rack") return;
        // This case comes first because the later ones test only for payment and would hand out a
        // second paper.
        if (paid() && taken()) {
            // An open door on this visit means a paper is within reach, so refusing is about
            // stealing; on a later visit the door is shut and the reason is money.
            kivo->messages->show(
                _opened ? "|I'm not going to steal a newspaper. Print media is struggling enough as it is.|"
                        : "|I only had enough money for one copy.|");
        } else if (paid() && _opened) {
            if (kivo->inventory) kivo->inventory->pickupItem("newspaper");
            stage->disableProp("newspaper");
            emptied();
        } else if (paid()) {
            open();
        } else if (!kivo->inventory ||
                   kivo->inventory->getCurrentlySelectedItemID() != std::string("coins")) {
            kivo->messages->show("|I'll need to put some money in before I can get a copy.|");
        }
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "coins") return false;
        rooms::useUp(item);
        // Stored before the half-second wait, so the payment counts even if the door has not
        // opened yet.
        stage->setFlag("coinInserted", true, kMachine);
        rooms::play("motel-coinInsert");
        stage->performWithDelay(500, [this](const Json&) {
            stage->showProp("priceDisplay");
            open();
        });
        return true;
    }

    // A pickup through the rack may bring emptied() here as well as in onPropPress(); running it
    // twice gives the same picture, since it only sets which props show.
    bool onItemPickup(const std::string& item) override {
        if (item == "newspaper") emptied();
        return false;
    }

  private:
    bool paid() const { return rooms::isSet(stage->getFlag("coinInserted", kMachine)); }
    // Asks whether the paper was ever picked up, not whether it is held now, so losing it later
    // doesn't refill the machine.
    static bool taken() { return kivo->inventory && kivo->inventory->hasItemBeenPickedUp("newspaper"); }

    // Enables the newspaper only together with the open door; it is disabled when the room is
    // built.
    void open() {
        _opened = true;
        stage->showProp("open");
        stage->enableProp("newspaper");
        rooms::play("motel-newspaperOpen");
    }

    void emptied() {
        stage->hideProp("newspaper");
        stage->hideProp("open");
        stage->showProp("openPaperTaken");
        stage->hideProp("priceDisplay");
    }

    // Not stored, so each visit starts with the door shut.
    bool _opened = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(NewspaperMachine, "game.stages.city2.motel.newspaperMachine.stage")
