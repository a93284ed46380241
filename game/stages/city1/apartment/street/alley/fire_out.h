#pragma once

#include <string_view>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/emitter.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"

// The barrel fire as the alley and its close-up share it.
namespace barrel {

inline bool fireOut(const Stage& stage) {
    return rooms::isSet(stage.getFlag("fireOut", street::kAlley));
}

// Animations and emitters stop; other props have nothing to stop.
inline void stop(Prop* prop) {
    if (auto* animation = dynamic_cast<Animation*>(prop)) animation->stop();
    if (auto* emitter = dynamic_cast<Emitter*>(prop)) emitter->stop();
}

inline void stopAll(Stage& stage, std::string_view id) {
    for (Prop* prop : stage.getProps(id)) stop(prop);
}

// The filled cup thrown on the fire: it goes out for good, with a splash and then a hiss.
inline void putOut(Stage& stage) {
    stage.setFlag("fireOut", true, street::kAlley);
    kivo->inventory->dropItem("filledCup");
    kivo->audio->play("street-waterSplash");
    stage.performWithDelay(500, [](const Json&) { kivo->audio->play("street-fireOut"); });
    kivo->audio->stop("street-barrelFire");
}

}  // namespace barrel
