/*
 * Handles the carabiner close-up, where the chain and then the ball are hung up. Progress is kept
 * in the flags chainPlaced and ballPlaced, which the lit and dark views of the room read under
 * kBracket to choose their own props. onBuild() restores the chain and the carabiner's description
 * from the chain flag and the inventory's record of the key, and onItemUse() moves the progress
 * on.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room2/room2.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using namespace room2;

constexpr std::string_view kKeyRemark = "|A key hangs off the carabiner, just out of reach of the short.|";
constexpr std::string_view kFreeRemark = "|The carabiner is free to hold other things now.|";
constexpr std::string_view kChainHangsRemark = "|A chain hangs off the carabiner now.|";

// The bracket close-up: the key on its carabiner, and the chain and the ball hung there.
class Room2Bracket : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        if (!chainPlaced()) stage->hideProp("chain");
        // The chain remark needs the key to have been picked up; until then the key remark wins,
        // even with the chain placed.
        if (kivo->inventory->hasItemBeenPickedUp("chainKey"))
            describeCarabiner(chainPlaced() ? kChainHangsRemark : kFreeRemark);
        else
            describeCarabiner(kKeyRemark);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        // The description is changed on the spot, since onBuild() picks it just once per build.
        if (prop.getID() == "key") describeCarabiner(kFreeRemark);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (item == "looseChain" && id == "carabiner") {
            stage->setFlag("chainPlaced", true);
            stage->showProp("chain");
            describeCarabiner(kChainHangsRemark);
            kivo->messages->show(kChainRemark);
            kivo->inventory->dropItem("looseChain");
            kivo->audio->play("startingRoom-chainPlace");
        } else if (item == "metalBall" && chainPlaced()) {
            // Any prop accepts the ball once the chain hangs, so the later metalBall case is
            // reached only while no chain is placed.
            stage->setFlag("ballPlaced", true);
            kivo->messages->show(kBallerRemark);
            kivo->inventory->dropItem("metalBall");
            kivo->audio->play("startingRoom-ballPlace");
        } else if (item == "metalBallAndChain") {
            // The joined item skips the separate chain step, so both flags are set together and
            // the chain has to be shown as well.
            stage->setFlag("chainPlaced", true);
            stage->setFlag("ballPlaced", true);
            kivo->messages->show(kBallerRemark);
            kivo->inventory->dropItem("metalBallAndChain");
            kivo->audio->play("startingRoom-chainPlace");
            kivo->audio->play("startingRoom-ballPlace");
            stage->showProp("chain");
        } else if (item == "metalBall") {
            kivo->messages->show(kivo->inventory->hasItemBeenPickedUp("chainKey")
                                     ? "|I can't attach the ball to the carabiner directly.|"
                                     : "|I don't need the ball to reach the key.|");
        } else if (item == "looseChain" && id == "key") {
            kivo->messages->show("|I don't need the chain to reach the key.|");
        } else {
            return false;
        }
        return true;
    }

  private:
    bool chainPlaced() const { return rooms::isSet(stage->getFlag("chainPlaced")); }
    void describeCarabiner(std::string_view text) {
        if (Prop* carabiner = stage->getProp("carabiner")) carabiner->setDescription(std::string(text));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Room2Bracket, "game.stages.city1.bridge.room2.bracket.stage")
