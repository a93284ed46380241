/*
 * Keeps the vine swinging by having each transition start the next one the opposite way when it
 * completes, from a first direction drawn at random. Going back to the previous stage stops the
 * swing's sound.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kSwing = "temple-vineSwing";

// The platform across the gap, where the vine swings back and forth.
class Platform : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway3"));
        swing(Pockle.Random.inRange(0, 1) == 1 ? 1 : -1);
    }

    bool onGoToPreviousStage() override {
        if (kivo->audio) kivo->audio->stop(kSwing);
        return false;
    }

  private:
    void swing(int way) {
        Prop* vine = stage->getProp("vine");
        // Without a vine or its visual the chain ends here, before any sound is asked for.
        if (!vine || !vine->getVisual()) return;
        // Asked for again with each swing, about every 1100 ms: 100 of delay and 1000 of movement.
        if (kivo->audio) kivo->audio->play(kSwing, Json{{"volume", 0.1}});
        engine::TransitionParams params;
        params.time = 1000;
        params.delay = 100;
        params.values = {{"rotation", static_cast<double>(way)}};
        params.onComplete = [this, way] { swing(-way); };
        stage->newTransition(vine->getVisual(), params);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Platform, "game.stages.world.temple.outside.platform.stage")
