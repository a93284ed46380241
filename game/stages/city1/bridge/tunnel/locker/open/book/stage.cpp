#include "kivo/stage/stage.h"

#include <optional>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The locker's book, a modal window over the opened locker; a window sets no way back.
class LockerBook : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::nullopt);
        kivo->audio->play("generic-paper");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "back") kivo->theatre->closePrimaryWindow();
    }

    void onDestroy() override { kivo->audio->play("generic-paper"); }
};

}  // namespace

KIVO_ROOM_SCRIPT(LockerBook, "game.stages.city1.bridge.tunnel.locker.open.book.stage")
