#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The laptop on the bedroom desk: look only.
class Laptop : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-house-inside-bedroom")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Laptop, "game.stages.city2.house.inside.bedroom.laptop.stage")
