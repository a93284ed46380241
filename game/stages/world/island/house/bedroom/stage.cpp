/*
 * Flickers the light by having lightOn() and lightOff() schedule each other after a random delay
 * of 100 to 1000. onBuild() picks the starting state at random and starts this single chain, which
 * has no end of its own. Building the room also lets the cat eat a fish already placed in its
 * bowl.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/island/house/cat_meal.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The bedroom: its ceiling light flickers at random while the stage stands.
class Bedroom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-corridor"));
        island::catEatsOnceAlone(*stage);
        if (Pockle.Random.inRange(1, 100) > 50)
            lightOn();
        else
            lightOff();
    }

  private:
    // Each call leaves one timer pending, so calling either method from elsewhere would start a
    // second flicker beside the first.
    void lightOn() {
        rooms::playVariant("generic-lightFlicker", 5);
        stage->hideProp("lightOff");
        stage->performWithDelay(static_cast<double>(Pockle.Random.inRange(100, 1000)),
                                [this](const Json&) { lightOff(); });
    }
    void lightOff() {
        stage->showProp("lightOff");
        stage->performWithDelay(static_cast<double>(Pockle.Random.inRange(100, 1000)),
                                [this](const Json&) { lightOn(); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bedroom, "game.stages.world.island.house.bedroom.stage")
