/*
 * Offers two props that are picked up as one: pressing either holds the focus, and releasing
 * either adds both items to the inventory and hides both props.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The table's close-up: the key and the blue piece come away together.
class Table : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-investigationRoom"));
        // What is still on the table comes from the inventory's pick-up record, not from a stage
        // flag, and each prop is checked by its own item name.
        if (kivo->inventory->hasItemBeenPickedUp("weirdKey")) stage->hideProp("key");
        if (kivo->inventory->hasItemBeenPickedUp("safePiece2")) stage->hideProp("bluePiece");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (isItem(prop)) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!isItem(prop)) return;
        // Gives back the focus taken in onPropPress.
        rooms::releaseFocus(*stage);
        kivo->inventory->pickupItem("safePiece2");
        kivo->inventory->pickupItem("weirdKey");
        stage->hideProp("key");
        stage->hideProp("bluePiece");
    }

  private:
    static bool isItem(const Prop& prop) { return prop.getID() == "key" || prop.getID() == "bluePiece"; }
};

}  // namespace

KIVO_ROOM_SCRIPT(Table, "game.stages.city1.apartment.inside.investigationRoom.table.stage")
