/*
 * Asks while the room is built whether the pinboard chain runs; if so, it starts the cinematic and
 * fades to the first image, and the stored answer keeps the HUD hidden on each update.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/investigationRoom/chain.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"

namespace {

using namespace investigation;

// The investigation room: from the hall, the first entry runs the pinboard chain.
class InvestigationRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-hall"));
        _chain = chainRuns();
        // Without the chain there is no fade, and onUpdate leaves the HUD alone.
        if (!_chain) return;
        startCinematic();
        fadeFlash(*stage, "city1-apartment-inside-investigationRoom-pinboard-large-1");
    }

    void onUpdate(double) override {
        if (_chain) hideHud();
    }

  private:
    bool _chain = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(InvestigationRoom, "game.stages.city1.apartment.inside.investigationRoom.stage")
