/*
 * Shows the bridge raised or lowered by the stored state, lets the player cross once it is down
 * and takes the pole and card on the controls. Crossing and lowering both hand over to the hub
 * through flags: justCrossedBridge is set on this stage, bridgeJustLowered and bridgeLowered on
 * kHub, and the hub reads them while it is built. An update beat drives the blinking error.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/tunnel/bridge_controls.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using tunnel::kHub;

const std::vector<std::string_view> kWorking = {
    "workingBridgeControls", "bridge", "smoke", "sparks", "otherSide", "bridgeUp"};

// The footbridge seen close: where the combined pole and card reach the working controls, and
// where the lowered bridge is crossed.
class Footbridge : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kHub));
        stage->hideProp("lanyardPole");
        if (tunnel::bridgeLowered(*stage)) {
            stage->hideProp("bridge");
            stage->hideProp("bridgeUp");
            tunnel::describeLowered(*stage);
        } else {
            stage->hideProp("bridgeDown");
        }
        // Cleared on each build, so the hub finds it set only when the player crossed during the
        // latest visit.
        stage->setFlag("justCrossedBridge", nullptr);
        if (Prop* error = stage->getProp("error"); error && error->isVisible())
            kivo->audio->play("tunnel-error");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id != "otherSide" && id != "bridgeDown") return;
        if (!tunnel::bridgeLowered(*stage)) {
            kivo->messages->show("|I can't get across while the bridge is up.|");
            return;
        }
        stage->setFlag("justCrossedBridge", true);
        kivo->theatre->changeStage(kHub);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        return tunnel::useOnControls(item, prop.getID(), kWorking, [this] { lower(); });
    }

    void onUpdate(double) override {
        if (_beat.tick()) tunnel::blinkError(*stage, true, "tunnel-error");
    }

  private:
    void lower() {
        kivo->inventory->dropItem("poleAndBridgeCard");
        // Both flags are set before the delay: bridgeJustLowered makes the hub play its reveal
        // once, bridgeLowered keeps the bridge down for later builds.
        stage->setFlag("bridgeJustLowered", true, kHub);
        stage->setFlag("bridgeLowered", true, kHub);
        kivo->audio->play("tunnel-cardScan");
        tunnel::describeLowered(*stage);
        stage->showProp("lanyardPole");
        // The hub's reveal lowers the bridge on arrival.
        tunnel::afterDelay(*stage, 500, [](Stage* standing) {
            // standing may be null; the stage change goes ahead either way.
            if (standing) standing->hideProp("lanyardPole");
            kivo->theatre->changeStage(kHub);
        });
    }

    rooms::Beat _beat{0.5};
};

}  // namespace

KIVO_ROOM_SCRIPT(Footbridge, "game.stages.city1.bridge.tunnel.footbridge.stage")
