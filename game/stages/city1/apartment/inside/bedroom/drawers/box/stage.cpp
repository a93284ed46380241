/*
 * Shows the gold box shut or open by the boxOpen flag, which is stored under the button puzzle's
 * stage. The build sets the first look and onUpdate settles it again, so the key disappears once
 * the inventory has it as picked up. A release on the box leads to the puzzle while it is shut and
 * shows a message once it is open.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The gold box: opened, it holds the investigation room's key. Its blue piece never shows.
class GoldBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bedroom"));
        // For an open box nothing is decided here, since onUpdate also asks the inventory about
        // the key.
        if (!open()) {
            stage->hideProp("open");
            stage->hideProp("key");
        }
        stage->hideProp("bluePiece");
    }

    void onUpdate(double) override {
        stage->hideProp("bluePiece");
        // The stage's prop is named key, while the inventory knows the item as
        // investigationRoomKey.
        flat::showOpened(*stage, open(), "key", "investigationRoomKey");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "box") return;
        if (open())
            kivo->messages->show("|It's unlocked now.|");
        else
            kivo->theatre->changeStage("city1-apartment-inside-bedroom-drawers-box-puzzle");
    }

  private:
    bool open() const {
        return rooms::isSet(stage->getFlag("boxOpen", "city1-apartment-inside-bedroom-drawers-box-puzzle"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(GoldBox, "game.stages.city1.apartment.inside.bedroom.drawers.box.stage")
