/*
 * Holds the steps that the stages of the opening chain share: the test for running it, hiding the
 * HUD, starting the cinematic and fading on to the next stage. No state is kept here; the test
 * reads the last visited stage, a flag and a setting.
 */
#include "game/stages/city1/apartment/inside/investigationRoom/chain.h"

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace investigation {

bool chainRuns() {
    const auto& last = kivo->theatre->getLastVisitedStageID();
    // An entry from elsewhere, or with no earlier stage, ends here before the seen flag and the
    // replay setting are read.
    if (!last || *last != "game-stages-city1-apartment-inside-hall") return false;
    return !rooms::isSet(kivo->flags->get(std::string("flashbackSeen-") + kFlashback)) ||
           rooms::isSet(Pockle.Settings.get("flashbacksAllowReplays"));
}

void hideHud() {
    if (kivo->hud) kivo->hud->hide();
}

void startCinematic() {
    if (kivo->cinematic) kivo->cinematic->start(nullptr, true);
}

void fadeFlash(Stage& stage, std::string_view next) {
    Prop* flash = stage.getProp("flash");
    engine::TransitionParams params;
    params.time = 1000;
    params.values = {{"alpha", 0.01}};
    if (!next.empty()) {
        Stage* self = &stage;
        // The callback runs after this call has returned, when the text behind next may be gone,
        // so it keeps its own string. It holds the stage by plain pointer, which must still be
        // valid then.
        params.onComplete = [self, target = std::string(next)] {
            kivo->audio->play("generic-flashback");
            self->flash();
            kivo->theatre->changeStage(target);
        };
    }
    if (flash && flash->getVisual()) {
        stage.newTransition(flash->getVisual(), params);
    } else if (params.onComplete) {
        // Without the cover the chain still moves on after its second.
        stage.performWithDelay(1000, [done = params.onComplete](const Json&) { done(); });
    }
}

}  // namespace investigation
