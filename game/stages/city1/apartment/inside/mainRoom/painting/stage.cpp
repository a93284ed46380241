/*
 * Sends a release on the painting to the locked or the open safe, and plays the unlock sound when
 * the player arrives here from the open one.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kSafe = "city1-apartment-inside-mainRoom-painting-safe";

// The painting's close-up, in front of the safe.
class Painting : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-mainRoom"));
        // The theatre reports visited stages with a "game-stages-" prefix that changeStage does
        // not take, hence the two spellings of the same stage.
        if (kivo->theatre->getLastVisitedStageID() == "game-stages-" + std::string(kSafe) + "-open")
            kivo->audio->play("apartment-inside-mainRoom-safeUnlock");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "painting") return;
        const bool open = rooms::isSet(stage->getFlag("safeUnlocked", kSafe));
        kivo->theatre->changeStage(open ? std::string(kSafe) + "-open" : std::string(kSafe));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Painting, "game.stages.city1.apartment.inside.mainRoom.painting.stage")
