#pragma once

#include "kivo/core/core.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"

namespace machinery {

// The licence's empty place shows once the licence has been taken.
inline void showTakenLicence(Stage& stage) {
    if (kivo->inventory && kivo->inventory->hasItemBeenPickedUp("pilotLicence"))
        stage.showProp("noID");
    else
        stage.hideProp("noID");
}

}  // namespace machinery
