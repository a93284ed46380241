#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

// Keeps a stage drawn as a snapshot moving with the TV's static.
class Static : public PropScript {
  public:
    void onUpdate(double) override {
        if (stage) stage->refresh();
    }
};

}  // namespace

KIVO_PROP_SCRIPT(Static, "game.stages.city1.bridge.room.static")
