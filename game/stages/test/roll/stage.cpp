#include "kivo/stage/stage.h"

#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/stage/room_script.h"

namespace {

// The test roll room behaves as the end credits do: it hides and disables the cursor in every
// frame, then hands over to the main menu as a new game would, with play not yet started. The
// menu must still answer the mouse, the keys and the pad.
class TestRoll : public RoomScript {
  public:
    void onUpdate(double) override {
        Pockle.Cursor.hide();
        Pockle.Cursor.disable();
        if (++_frames != kFramesBeforeMenu || kivo->frontend->isOpen()) return;
        kivo->flags->set("frontendClosed", false);
        kivo->flags->set("playGamePressed", false);
        kivo->frontend->toggle();
    }

  private:
    static constexpr int kFramesBeforeMenu = 5;
    int _frames = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(TestRoll, "game.stages.test.roll.stage")
