/*
 * Builds the tunnel from flags, many of them left by other stages: the bridge from bridgeLowered,
 * the locker's viewer from viewerIndex, the door from the clock flags. Flags for something that
 * just happened, such as bridgeJustLowered, are cleared once read, so their effect plays once,
 * while the lasting ones decide the plain state. The player can lower the bridge here with the
 * pole and card or go to the footbridge; the red door leads out once the bridge is down and the
 * clocks are solved.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/tunnel/bridge_controls.h"
#include "game/stages/city1/bridge/tunnel/locker/viewer_position.h"
#include "kivo/assets/scripts/player_marker.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using tunnel::kFootbridge;
using tunnel::kHub;
using tunnel::kLocker;

// The same string as tunnel::clocks::kClocks, the stage of the clock close-up; with another one
// the solved flags would not be found and the door would stay shut.
const char* const kClocks = "city1-bridge-tunnel-clockRoom-clocks";
const char* const kBridgeUp = "|With the bridge up I can't get there.|";
// Their links are switched off while the bridge is up and restored by lower.
const char* const kDoors[] = {"greenDoor", "redDoorLeft", "greenDoorLeft"};
const std::vector<std::string_view> kWorking = {"workingBridgeControls", "bridge", "smoke", "sparks"};

// The tunnel under the bridge: the raised footbridge, the locker's viewer, the doors on the far
// side and the red door out of the prologue.
class Tunnel : public RoomScript {
  public:
    void onBuild() override {
        const bool dark = rooms::isSet(stage->getFlag("lightOff", "city1-bridge-room2"));
        rooms::openingLines(std::string(dark ? "city1-bridge-room2-dark" : "city1-bridge-room2"));
        buildBridge();
        if (Prop* error = stage->getProp("error"); error && !error->isVisible())
            kivo->audio->play("tunnel-error-quiet");
        placeViewer();
        buildDoor();
    }

    void onPostBuild() override {
        const auto& last = kivo->theatre->getLastVisitedStageID();
        if (last && *last == std::string("game-stages-") + kFootbridge &&
            rooms::isSet(stage->getFlag("justCrossedBridge", kFootbridge))) {
            kivo->theatre->setPreviousStageName(std::string(kFootbridge));
            // The marker is looked up when the delay ends, through the stage passed in, which may
            // be null by then.
            tunnel::afterDelay(*stage, 100, [](Stage* standing) {
                if (!standing) return;
                Prop* marker = standing->getProp("playerMarker");
                auto script = marker
                                  ? std::dynamic_pointer_cast<PlayerMarker>(marker->getScript("playerMarker"))
                                  : nullptr;
                if (!script) return;
                script->setNamedPosition("justCrossedBrige");
                // Moving hides the marker; shown again as the after-build step would.
                if (rooms::isSet(Pockle.Settings.get("playerMarkerEnabled"))) marker->show();
            });
        }
        // Cleared after the test above whatever its result, so a later visit does not move the
        // marker again.
        stage->setFlag("justCrossedBridge", nullptr, kFootbridge);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        const bool lowered = tunnel::bridgeLowered(*stage);
        // With the bridge up this door does nothing here; buildBridge has switched its link off
        // and passed kBridgeUp as the line.
        if (id == "redDoorLeft" && lowered) {
            if (rooms::isSet(stage->getFlag("clocksCorrect", kClocks))) {
                rooms::exitGateway(0, "city1-bridge-outside");
            } else {
                kivo->messages->show("|It's locked.|");
                kivo->audio->play("generic-doorLocked");
            }
        } else if ((id == "brokenBridgeControls" || id == "bridge") && !lowered) {
            kivo->theatre->changeStage(kFootbridge);
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        return tunnel::useOnControls(item, prop.getID(), kWorking, [this] { lower(); });
    }

    void onUpdate(double) override {
        if (_beat.tick()) tunnel::blinkError(*stage, false, "tunnel-error-quiet");
    }

  private:
    void buildBridge() {
        // Set by the footbridge, which then changes to this stage: bridgeUp is left in place for
        // half a second and removed as the sound plays. Later builds take the next branch, without
        // sound or message.
        if (rooms::isSet(stage->getFlag("bridgeJustLowered"))) {
            stage->setFlag("bridgeJustLowered", false);
            tunnel::afterDelay(*stage, 500, [](Stage* standing) {
                if (standing) standing->hideProp("bridgeUp");
                kivo->audio->play("tunnel-lowerBridge");
                kivo->messages->show("|I'm a genius.|");
            });
        } else if (tunnel::bridgeLowered(*stage)) {
            stage->hideProp("bridgeUp");
            tunnel::describeLowered(*stage);
        } else {
            stage->hideProp("bridgeDown");
            for (const char* door : kDoors)
                if (Prop* p = stage->getProp(door)) rooms::switchOffLink(*p, kBridgeUp);
        }
    }

    void placeViewer() {
        const Json positions = stage->getData("viewerPositions");
        Prop* viewer = stage->getProp("viewer");
        if (!positions.is_array() || positions.empty() || !viewer) return;
        const Json stored = stage->getFlag("viewerIndex", kLocker);
        const int count = static_cast<int>(positions.size());
        int index = stored.is_number_integer() ? stored.get<int>() : 0;
        // viewerLight falls back to 1, but here a missing or out-of-range index is drawn at
        // random, from 1 to 6 for six positions, and stored below so the locker and its puzzle
        // show the same light.
        if (index < 1 || index > count) index = Pockle.Random.inRange(1, count);
        tunnel::placeViewer(*viewer, positions, index);
        stage->setFlag("viewerIndex", index, kLocker);
    }

    void buildDoor() {
        stage->hideProp("doorOpen");
        // Fresh from the clocks, the door opens after a second with its sound; on later builds it
        // is open from the start.
        if (rooms::isSet(stage->getFlag("clocksJustCorrect", kClocks))) {
            stage->setFlag("clocksJustCorrect", false, kClocks);
            Stage* self = stage;
            stage->performWithDelay(1000, [self](const Json&) {
                kivo->audio->play("generic-doorOpen");
                self->showProp("doorOpen");
            });
        } else if (rooms::isSet(stage->getFlag("clocksCorrect", kClocks))) {
            stage->showProp("doorOpen");
        }
    }

    void lower() {
        kivo->inventory->dropItem("poleAndBridgeCard");
        // Set before the delay, so the bridge counts as lowered at once, even if the player leaves
        // within the half second. bridgeJustLowered is not set, since the swap is shown right
        // here.
        stage->setFlag("bridgeLowered", true);
        for (const char* door : kDoors)
            if (Prop* p = stage->getProp(door)) rooms::restoreLink(*p);
        // Descriptions are cleared before describeLowered runs, so that nothing it sets is wiped.
        const Json cleared = nullptr;
        for (const char* door : kDoors)
            if (Prop* p = stage->getProp(door)) p->setDescription(cleared);
        tunnel::describeLowered(*stage);
        kivo->audio->play("tunnel-cardScan");
        tunnel::afterDelay(*stage, 500, [](Stage* standing) {
            // Sound and message come even when standing is null; the props below need a stage.
            kivo->audio->play("tunnel-lowerBridge");
            kivo->messages->show("|I'm a genius.|");
            if (!standing) return;
            standing->showProp("bridgeDown");
            standing->hideProp("bridgeUp");
        });
    }

    rooms::Beat _beat{0.5};
};

}  // namespace

KIVO_ROOM_SCRIPT(Tunnel, "game.stages.city1.bridge.tunnel.stage")
