#include "kivo/stage/stage.h"

#include <optional>

#include "engine/runtime/runtime.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/presentation/chapters.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The house front, where chapter 4 begins.
class HouseFront : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::nullopt);
        // Left over from the bar.
        kivo->inventory->dropItem("matchbook");
        const bool stepping = kivo->chapters->getCurrent() == 3;
        rooms::entryGateway(*stage, 3);
        if (!stepping) {
            rooms::firstVisitLine(*stage, "house");
        } else if (!rooms::isSet(stage->getFlag("introTextSeen"))) {
            // The card replaces this stage and its timers at once; the line is heard over the card.
            stage->setFlag("introTextSeen", true);
            engine::runtime().timers().performWithDelay(
                500, [](const Json&) { rooms::play("will-locations-will_house"); });
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(HouseFront, "game.stages.city2.house.stage")
