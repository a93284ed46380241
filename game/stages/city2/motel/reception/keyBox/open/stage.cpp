#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The key box open, with the key of room 6 on its hook.
class KeyBoxOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception-desk"));
        rooms::arrivalSound("generic-metalSqueak1",
                            {"city2-motel-reception-desk", "city2-motel-reception-keyBox"});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(KeyBoxOpen, "game.stages.city2.motel.reception.keyBox.open.stage")
