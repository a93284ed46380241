#pragma once

#include <memory>
#include <string>

#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/theatre.h"

// The play-script tests' rooms: a core with the menus and their popup shut and a theatre on a
// fixture folder, stage transitions off; and everything put back as a new game finds it.
namespace play_rooms {

inline void open(const std::string& folder, const std::string& firstStage) {
    loadCore();
    kivo->frontend->close();
    kivo->frontend->hidePopup();
    Pockle.Settings.set("stageTransitionsEnabled", false, true);
    kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", firstStage}});
    kivo->theatre->setStageFolder(folder);
    // A first start shows the prologue's card, whose flags would keep the script waiting for it.
    kivo->flags->reset();
}

inline void close() {
    kivo->theatre = std::make_unique<Theatre>();
    kivo->flags->reset();
    Pockle.Settings.set("stageTransitionsEnabled", true, true);
    Pockle.Settings.set("stageTransitionEffect", "crossFade", true);
    Pockle.Settings.set("stageTransitionTime", 500, true);
}

}  // namespace play_rooms
