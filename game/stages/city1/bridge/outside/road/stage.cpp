/*
 * Builds the road with opening lines chosen by the stage the player came from, and answers a
 * release on the cone with a message.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The road, reached from the hub or from the crossing light.
class Road : public RoomScript {
  public:
    void onBuild() override {
        const auto& last = kivo->theatre->getLastVisitedStageID();
        // Visited stages are compared by their long, hyphenated ID; with no last stage the
        // crossing light's name is used.
        const bool fromHub = last && *last == "game-stages-city1-bridge-outside";
        rooms::openingLines(
            std::string(fromHub ? "city1-bridge-outside" : "city1-bridge-outside-trafficLight"));
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "cone") kivo->messages->show("|I don't need a traffic cone.|");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Road, "game.stages.city1.bridge.outside.road.stage")
