/*
 * Hides the open drawer and the windsock during the build, then hands reveal to the helper that
 * shows a solved lock's result. The puzzle itself is worked in the lock's own room; the two rooms
 * share nothing but its flags.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"

namespace {

// The lock room keeps drawerUnlocked under this same name, so the two must change together.
constexpr const char* kLock = "city2-hangar-controlTower-drawer-screen";

// The tower's drawer: it slides open once its lock is solved, with the windsock inside.
class Drawer : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower"));
        stage->hideProp("open");
        stage->hideProp("windsock");
        rooms::showOpened(*stage, kLock, "drawerUnlocked", "drawerJustUnlocked", [this] { reveal(); });
    }

  private:
    void reveal() {
        rooms::arrivalSound(rooms::sounds::hatchOpen, {"city2-hangar-controlTower", kLock});
        stage->showProp("open");
        rooms::itemProp(*stage, "windsock", "windsock", true);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Drawer, "game.stages.city2.hangar.controlTower.drawer.stage")
