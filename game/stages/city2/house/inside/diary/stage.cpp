/*
 * Shows a view without input handlers: building it only runs the preamble, with the living room as
 * the stage behind.
 */
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/room_script.h"

namespace {

// The diary, look-only.
class Diary : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string("city2-house-inside")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Diary, "game.stages.city2.house.inside.diary.stage")
