/*
 * Keeps the lighter props flickering in step by chaining transitions: each round shares one alpha
 * and one delay among them, and its first transition calls for the next round.
 */
#include "game/stages/world/temple/outside/camping/flicker.h"

#include "engine/runtime/transitions.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace temple_camp {

void flicker(Stage& stage) {
    const auto lighters = stage.getPropsWithProperty("lighter");
    if (lighters.empty()) return;
    const double alpha = static_cast<double>(Pockle.Random.inRange(0, 10)) / 10;
    const double delay = static_cast<double>(Pockle.Random.inRange(1, 1000)) / 10;
    bool first = true;
    for (Prop* p : lighters) {
        if (!p->getVisual()) continue;
        engine::TransitionParams params;
        params.time = 0;
        params.delay = delay;
        params.values = {{"alpha", alpha}};
        // One callback per round is enough; if two props each had one, the rounds would double
        // every time.
        if (first) params.onComplete = [self = &stage] { flicker(*self); };
        first = false;
        stage.newTransition(p->getVisual(), params);
    }
}

}  // namespace temple_camp
