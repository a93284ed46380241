/*
 * Ties the coffee table's box to its puzzle: the boxOpen flag decides what is shown and what a
 * release on the box does. While the box is locked the release leads to the puzzle stage; once it
 * is open the release picks up safePiece3, and after that it only shows a message.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kBox = "city1-apartment-inside-mainRoom-coffeeTable-box-puzzle";

// The coffee table: the box with the third piece of the safe's stone.
class CoffeeTable : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-mainRoom"));
        if (!open()) {
            stage->hideProp("boxOpen");
            stage->hideProp("bluePiece");
        }
    }

    void onUpdate(double) override {
        if (open()) {
            stage->showProp("boxOpen");
            // The pick-up check keeps the piece from coming back on the next update after
            // onPropRelease has hidden it.
            if (!kivo->inventory->hasItemBeenPickedUp("safePiece3")) stage->showProp("bluePiece");
        } else {
            stage->hideProp("boxOpen");
            stage->hideProp("bluePiece");
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "box") return;
        if (!open()) {
            kivo->theatre->changeStage(kBox);
        } else if (kivo->inventory->hasItemBeenPickedUp("safePiece3")) {
            kivo->messages->show("|It's unlocked now.|");
        } else {
            kivo->inventory->pickupItem("safePiece3");
            stage->hideProp("bluePiece");
        }
    }

  private:
    // Reads the flag under the puzzle stage's name, as the puzzle is what sets it.
    bool open() const { return rooms::isSet(stage->getFlag("boxOpen", kBox)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(CoffeeTable, "game.stages.city1.apartment.inside.mainRoom.coffeeTable.stage")
