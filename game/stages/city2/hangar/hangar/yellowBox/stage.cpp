#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

constexpr const char* kBox = "city2-hangar-hangar-yellowBox";

// The yellow container shut: opened by the crates, it shows itself shut for a second first.
class FloorYellowBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        if (rooms::revealState(*stage, kBox, "boxUnlocked", "boxJustUnlocked") != rooms::Reveal::JustOpened)
            return;
        stage->performWithDelay(1000,
                                [](const Json&) { kivo->theatre->changeStage(std::string(kBox) + "-open"); });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorYellowBox, "game.stages.city2.hangar.hangar.yellowBox.stage")
