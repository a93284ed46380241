#include "game/stages/world/temple/entrance/flicker.h"

#include "engine/runtime/transitions.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace temple {

void flicker(Stage& stage, Prop& lamp) {
    auto visual = lamp.getVisual();
    if (!visual) return;
    const Json steps = lamp.getProperty("flickerSteps");
    lamp.setProperty("flickerSteps", (steps.is_number_integer() ? steps.get<int>() : 0) + 1);
    engine::TransitionParams params;
    params.time = static_cast<double>(Pockle.Random.inRange(10, 200));
    params.values = {{"alpha", static_cast<double>(Pockle.Random.inRange(10, 70)) / 100.0}};
    // A stage transition: it ends with the stage, and one begun in this callback is first advanced
    // on the next frame, so a step shorter than a frame still takes one.
    Stage* self = &stage;
    Prop* own = &lamp;
    params.onComplete = [self, own] { flicker(*self, *own); };
    stage.newTransition(visual, std::move(params));
}

}  // namespace temple
