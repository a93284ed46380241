#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room2/room2.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using namespace room2;

// The second room with the light off: the cracks in the wall show; the ball is only let go in
// the lit room.
class Room2Dark : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kCorridor));
        if (!flag("chainPlaced", kBracket)) stage->hideProp("chain");
        if (!flag("ballPlaced", kBracket)) stage->hideProp("ballAndChain");
        if (kivo->inventory->hasItemBeenPickedUp("chainKey")) stage->hideProp("key");
        stage->hideProp(flag("wallBroken", kRoom) ? "crack" : "brokenWall");
        stage->setFlag("lightOff", true, kRoom);
        stage->setFlag("crackSeen", true, kDark);
        carryScreenFrame(*stage);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "switch") return;
        storeScreenFrame(*stage);
        kivo->theatre->changeStage(kRoom);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        // Not consumed: the crack's own release follows.
        if (item == "metalBall" && prop.getID() == "crack") kivo->messages->show(kMomentumRemark);
        return false;
    }

  private:
    bool flag(std::string_view name, std::string_view of) const {
        return rooms::isSet(stage->getFlag(name, of));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Room2Dark, "game.stages.city1.bridge.room2.dark.stage")
