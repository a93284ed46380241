#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const char* const kUnderDoor = "city2-motel-receptionEntrance-underDoor";

// The gap under the reception door: a newspaper slid in catches the key pushed out of the lock.
class UnderDoor : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-receptionEntrance"));
        if (!rooms::isSet(stage->getFlag("keyPushed", "city2-motel-receptionEntrance-lock")))
            stage->hideProp("key");
        if (!rooms::isSet(stage->getFlag("newspaperPlaced", kUnderDoor))) stage->hideProp("newspaper");
        if (kivo->inventory && kivo->inventory->hasItemBeenPickedUp("receptionKey")) {
            stage->hideProp("key");
            stage->hideProp("newspaper");
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "key" || !kivo->inventory) return;
        stage->hideProp("newspaper");
        stage->hideProp("key");
        // Taken at the press: the newspaper comes back with the key lying on it.
        kivo->inventory->pickupItem("receptionKey");
        kivo->inventory->pickupItem("newspaper", true);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "newspaper") return false;
        rooms::play(rooms::sounds::paper);
        stage->setFlag("newspaperPlaced", true, kUnderDoor);
        stage->showProp("newspaper");
        return rooms::useUp(item);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(UnderDoor, "game.stages.city2.motel.receptionEntrance.underDoor.stage")
