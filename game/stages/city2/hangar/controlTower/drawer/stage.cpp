#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"

namespace {

constexpr const char* kLock = "city2-hangar-controlTower-drawer-screen";

// The tower's drawer: it slides open once its lock is solved, with the windsock inside.
class Drawer : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower"));
        stage->hideProp("open");
        stage->hideProp("windsock");
        switch (rooms::revealState(*stage, kLock, "drawerUnlocked", "drawerJustUnlocked")) {
            case rooms::Reveal::JustOpened:
                stage->performWithDelay(500, [this](const Json&) { reveal(); });
                break;
            case rooms::Reveal::Opened:
                reveal();
                break;
            case rooms::Reveal::Closed:
                break;
        }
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
