#include <string>

#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The cellar room keeps whatever area it was entered in: only the way back is set.
class CellarRoom : public RoomScript {
  public:
    void onBuild() override { kivo->theatre->setPreviousStageName(std::string(bar::kCellar)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(CellarRoom, "game.stages.city1.bar.cellar.room.stage")
