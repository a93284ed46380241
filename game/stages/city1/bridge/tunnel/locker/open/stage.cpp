/*
 * Opens with the locker as the way back, plays the door sound when the player comes from the
 * locker front or its puzzle, and shows the book as a modal window over this stage.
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

// Inside the opened locker: the pole, the book and the baby scan.
class LockerOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kLocker));
        const auto& last = kivo->theatre->getLastVisitedStageID();
        // Last visited IDs carry this prefix, unlike the names given to changeStage; coming back
        // from the baby scan matches neither test, so the door stays silent.
        const std::string locker = std::string("game-stages-") + kLocker;
        if (last && (*last == locker || *last == locker + "-puzzle")) kivo->audio->play("tunnel-lockerOpen");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "book") return;
        kivo->theatre->openWindow(std::string(kLocker) + "-open-book",
                                  Json{{"xScale", 1}, {"yScale", 1}, {"modal", true}});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(LockerOpen, "game.stages.city1.bridge.tunnel.locker.open.stage")
