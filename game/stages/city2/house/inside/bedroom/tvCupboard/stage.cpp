#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kGears = "city2-house-inside-bedroom-gears-open";

void unlockMotel() {
    if (!kivo->locations->isLocationUnlocked("motel")) kivo->locations->unlockLocation("motel", false, true);
}

// The TV cupboard: its cabinet, locked by the gear train, opens once with its animation.
class TvCupboard : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom"));
        auto* animation = dynamic_cast<Animation*>(stage->getProp("animation"));
        if (animation) {
            animation->stop();
            animation->disable();
        }
        const bool unlocked = rooms::isSet(stage->getFlag("tvCabinetUnlocked", kGears));
        if (unlocked) unlockMotel();
        if (rooms::isSet(stage->getFlag("tvCabinetJustUnlocked", kGears))) {
            // The links wait for the reveal; the flag is cleared only as the animation starts, so
            // leaving before then plays it again next time.
            stage->disableProp("suitcase");
            stage->disableProp("stairs");
            stage->setFlag("tvCabinetUnlocked", true, kGears);
            rooms::play("house-tvUnlock");
            stage->disableProp("cabinet");
            stage->performWithDelay(500, [this, animation](const Json&) {
                if (animation) {
                    animation->setListener([](const Json& notice, Animation& self) {
                        if (notice.value("phase", "") != "ended") return;
                        self.enable();
                        kivo->audio->stop("house-gears");
                        rooms::play("house-tvClunk");
                        unlockMotel();
                        self.stop();
                        self.setFrame(self.countFrames(), true);
                    });
                    animation->resume();
                }
                // The closed picture lies over the animation: it gives way as the cabinet opens.
                stage->hideProp("cabinet");
                stage->setFlag("tvCabinetJustUnlocked", false, kGears);
                rooms::play("house-gears");
            });
        } else if (unlocked) {
            if (animation) {
                animation->setFrame(animation->countFrames(), true);
                animation->enable();
            }
            stage->disableProp("cabinet");
            stage->hideProp("cabinet");
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TvCupboard, "game.stages.city2.house.inside.bedroom.tvCupboard.stage")
