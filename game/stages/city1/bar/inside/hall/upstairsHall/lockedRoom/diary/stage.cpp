/*
 * Plays a paper sound when the diary is built; it sets no flag, as the locked room asks the
 * theatre whether bar::kDiary was visited.
 */
#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"

namespace {

class Diary : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kLockedRoom));
        kivo->audio->play("generic-paper");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Diary, "game.stages.city1.bar.inside.hall.upstairsHall.lockedRoom.diary.stage")
