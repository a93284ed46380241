#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kBedroom = "city2-house-inside-bedroom";

// The wardrobe, opened from the bedroom and shut on the way back.
class Wardrobe : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kBedroom));
        rooms::arrivalSound("house-wardrobeOpen", {kBedroom});
    }

    bool onGoToPreviousStage() override {
        rooms::play("house-wardrobeClose");
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Wardrobe, "game.stages.city2.house.inside.bedroom.wardrobe.stage")
