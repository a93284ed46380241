#include "kivo/stage/stage.h"

#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The test effects room: each screen effect on its own copy of the pattern (from the stage
// definition), and the three colour modes' filters put on three more copies here, whatever the
// player's own mode.
class TestEffects : public RoomScript {
  public:
    void onBuild() override {
        const struct {
            const char* prop;
            Json filter;
        } modes[] = {
            {"modeRetro", {{"name", "pixelate"}, {"numPixels", 4}}},
            {"modeSepia", {{"name", "sepia"}, {"intensity", 1}}},
            {"modeGrayscale", {{"name", "grayscale"}}},
        };
        for (const auto& mode : modes)
            if (Prop* prop = stage->getProp(mode.prop)) kivo->applyFilter(prop->getVisual(), mode.filter);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestEffects, "game.stages.test.effects.stage")
