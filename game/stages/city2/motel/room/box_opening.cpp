/*
 * Unlocks a box at once but leaves its sound and view change to a delayed callback, which owns the
 * stage name because it runs after openBox returns.
 */
#include "game/stages/city2/motel/room/box_opening.h"

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"

namespace motel_room {

void openBox(Stage& stage, std::string_view ns, std::string openStage) {
    stage.setFlag("boxUnlocked", true, ns);
    stage.performWithDelay(500, [openStage = std::move(openStage)](const Json&) {
        rooms::play("motel-tetrisBoxOpen");
        kivo->theatre->changeStage(openStage);
    });
}

}  // namespace motel_room
