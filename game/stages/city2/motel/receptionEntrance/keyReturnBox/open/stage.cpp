#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The key return box, open, with a pencil somebody left in it.
class KeyReturnBoxOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-receptionEntrance-keyReturnBox"));
        rooms::arrivalSound("generic-metalSqueak1", {"city2-motel-receptionEntrance-keyReturnBox"});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(KeyReturnBoxOpen, "game.stages.city2.motel.receptionEntrance.keyReturnBox.open.stage")
