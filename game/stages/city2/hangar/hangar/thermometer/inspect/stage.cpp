/*
 * Shows the tied wool according to flags set elsewhere and changes none of them; going back plays
 * a clink.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The thermometer closer still, with the wool once it is tied on.
class FloorThermometerInspect : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar-thermometer"));
        stage->hideProp("stringAttached");
        // Both are needed: the attached flag counts only once the wood has been placed on the
        // ladder.
        if (rooms::isSet(stage->getFlag("woodPlaced", "city2-hangar-outside-ladder")) &&
            rooms::isSet(stage->getFlag("thermometerAttached", "city2-hangar-hangar-thermometer")))
            stage->showProp("stringAttached");
    }

    bool onGoToPreviousStage() override {
        rooms::playVariant("house-clink", 10);
        // False lets the return go ahead after the sound; the floor returns true to block it.
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorThermometerInspect, "game.stages.city2.hangar.hangar.thermometer.inspect.stage")
