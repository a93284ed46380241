#include <string>

#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The hall's picture close-up: back to the hall, and the hall keeps no area of its own.
class HallArt : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::string("city1-apartment-inside-hall"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(HallArt, "game.stages.city1.apartment.inside.hall.art.stage")
