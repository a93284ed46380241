#include "game/stages/world/temple/entrance/flicker.h"
#include "kivo/stage/room_script.h"

namespace {

// A prop of the entrance that flickers like its two lamps.
class Light : public PropScript {
  public:
    void onBuild() override {
        if (stage && prop) temple::flicker(*stage, *prop);
    }
};

}  // namespace

KIVO_PROP_SCRIPT(Light, "game.stages.world.temple.entrance.light")
