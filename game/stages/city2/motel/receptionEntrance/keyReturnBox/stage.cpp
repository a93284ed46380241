/*
 * Builds the closed key return box, with the entrance as its related stage and a closing sound
 * tied to arrival from the open view.
 */
#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The key return box, shut.
class KeyReturnBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-receptionEntrance"));
        rooms::arrivalSound("motel-keyBoxClose", {"city2-motel-receptionEntrance-keyReturnBox-open"});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(KeyReturnBox, "game.stages.city2.motel.receptionEntrance.keyReturnBox.stage")
