#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/machineryRoom/licence.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The viewing-room table: the pilot's licence, the open book and the computer.
class Table : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-machineryRoom-viewingRoom"));
        stage->hideProp("bookClue");
        machinery::showTakenLicence(*stage);
        if (kivo->inventory->hasItemBeenPickedUp("pilotLicence")) stage->hideProp("id");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "id") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "id") return;
        rooms::releaseFocus(*stage);
        kivo->inventory->pickupItem("pilotLicence");
        stage->hideProp("id");
        stage->showProp("noID");
    }

    // The torch shows the book's page from here, and the use falls through to the usual remark.
    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "uvTorch") return false;
        rooms::play("generic-torchOn");
        stage->showProp("bookClue");
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Table, "game.stages.world.temple.machineryRoom.viewingRoom.table.stage")
