#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/investigationRoom/chain.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

using namespace investigation;

// The chain's last image: a slow zoom, and four seconds in the flashback is due.
class LastImage : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::nullopt);
        fadeFlash(*stage);
        engine::TransitionParams zoom;
        zoom.time = 10000;
        zoom.values = {{"xScale", 1.5}, {"yScale", 1.5}, {"x", 100}, {"y", -10}};
        if (stage->getVisual()) stage->newTransition(stage->getVisual(), zoom);
        stage->performWithDelay(4000, [this](const Json&) {
            kivo->flags->set("currentFlashback", std::string(kFlashback));
            kivo->flags->set(std::string("flashbackSeen-") + kFlashback, false);
            _due = true;
            rooms::flashbackTrigger(*stage, kFlashback);
        });
    }

    // The trigger gives up when the menus are open at either check, and this stage has no way
    // out: the menus closing tries again.
    void onUpdate(double) override {
        hideHud();
        const bool open = kivo->frontend && kivo->frontend->isOpen();
        if (_menusWereOpen && !open && _due) rooms::flashbackTrigger(*stage, kFlashback);
        _menusWereOpen = open;
    }

  private:
    bool _due = false;
    bool _menusWereOpen = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(LastImage, "game.stages.city1.apartment.inside.investigationRoom.pinboard.large.4.stage")
