#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kDials = "city1-apartment-inside-bedroom-drawerPuzzle-puzzle";

// The chest of drawers: its dials show the dial puzzle's states; opened, it holds a safe piece.
class DrawerChest : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bedroom"));
        // The dials show their digits on the open chest too: a states prop given no state draws
        // nothing a player can read.
        for (Prop* prop : stage->getProps("button")) {
            auto* dial = dynamic_cast<States*>(prop);
            if (!dial) continue;
            dial->setState(flat::dialState(*stage, "button" + flat::indexText(*prop) + "State", kDials));
        }
        if (open()) {
            kivo->audio->play("apartment-inside-bedroom-drawer");
            return;
        }
        stage->hideProp("open");
        stage->hideProp("bluePiece");
    }

    void onUpdate(double) override { flat::showOpened(*stage, open(), "bluePiece", "safePiece1"); }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "cabinet") return;
        if (open())
            kivo->messages->show("|No clothes in this drawer. Just that piece.|");
        else
            kivo->theatre->changeStage(kDials);
    }

  private:
    bool open() const { return rooms::isSet(stage->getFlag("drawerOpen", kDials)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(DrawerChest, "game.stages.city1.apartment.inside.bedroom.drawerPuzzle.stage")
