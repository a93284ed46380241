#include "kivo/core/core.h"
#include "kivo/presentation/chapters.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The test chapter room: ringing the bell moves the story on, and the card leads to the lobby.
class TestChapter : public RoomScript {
  public:
    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "bell") _pressedBell = true;
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "bell" || !_pressedBell) return;
        _pressedBell = false;
        kivo->chapters->next("test/lobby");
    }

  private:
    bool _pressedBell = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(TestChapter, "game.stages.test.chapter.stage")
