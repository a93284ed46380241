/*
 * Shows the locker's front with the viewer at the light stored by the tunnel or the puzzle, and
 * sends a release on the locker to the puzzle or, once lockerUnlocked is set, straight to the
 * opened locker.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/tunnel/locker/viewer_position.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

using tunnel::kLocker;

// The locker from the front, its viewer where the puzzle left it.
class Locker : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-tunnel"));
        const Json positions = stage->getData("viewerPositions");
        Prop* viewer = stage->getProp("viewer");
        // The number of position entries serves as the number of lights, so a stored index beyond
        // the list falls back to 1.
        if (viewer && positions.is_array())
            tunnel::placeViewer(*viewer, positions,
                                tunnel::viewerLight(*stage, static_cast<int>(positions.size())));
        if (unlocked())
            if (Prop* locker = stage->getProp("locker")) locker->setVerb("open");
        const auto& last = kivo->theatre->getLastVisitedStageID();
        // Heard on the way out of the opened locker, not on arrival from the tunnel or the puzzle.
        if (last && *last == std::string("game-stages-") + kLocker + "-open")
            kivo->audio->play("tunnel-lockerClose");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "locker") return;
        kivo->theatre->changeStage(std::string(kLocker) + (unlocked() ? "-open" : "-puzzle"));
    }

  private:
    bool unlocked() const { return rooms::isSet(stage->getFlag("lockerUnlocked")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Locker, "game.stages.city1.bridge.tunnel.locker.stage")
