/*
 * Sways the windsock by chaining transitions: each one starts the next in the other direction when
 * it completes. The chain ends if the stage has no windsock or the windsock has no visual.
 */
#include "game/stages/city2/hangar/outside/windsock.h"

#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace hangar {

namespace {

void swing(Stage& stage, bool towardsWind) {
    Prop* windsock = stage.getProp("windsock");
    if (!windsock || !windsock->getVisual()) return;
    engine::TransitionParams params;
    // Time and angle are drawn afresh for each swing, so the movement does not repeat evenly.
    params.time = static_cast<double>(Pockle.Random.inRange(50, 100));
    params.values = {{"rotation", static_cast<double>(towardsWind ? Pockle.Random.inRange(1, 2)
                                                                  : Pockle.Random.inRange(-2, 1))}};
    Stage* owner = &stage;
    params.onComplete = [owner, towardsWind] { swing(*owner, !towardsWind); };
    stage.newTransition(windsock->getVisual(), params);
}

}  // namespace

void swayWindsock(Stage& stage) {
    swing(stage, true);
}

}  // namespace hangar
