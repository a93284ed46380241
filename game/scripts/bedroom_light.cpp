/*
 * Toggles a light prop and plays a matching sound on every thirtieth update, and reapplies the
 * light's visibility on each update.
 */
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

// A blue light blinking on the half-second beat, its phase carried from stage to stage.
class BedroomLight : public RoomScript {
  public:
    void onBuild() override {
        // Only the lit state is reset here; frames runs on. A stage built at count 45 starts dark
        // and lights up at 60, not 30 updates after its own start.
        _on = false;
        showLight();
    }

    void onUpdate(double) override {
        ++frames;
        if (frames % 30 == 0) {
            _on = !_on;
            const double volume =
                params.value("volume", Json(0.5)).is_number() ? params["volume"].get<double>() : 0.5;
            kivo->audio->play(_on ? "house-lampOnQuiet" : "house-lampOffQuiet", Json{{"volume", volume}});
        }
        showLight();
    }

    long frames = 0;

  private:
    void showLight() {
        Prop* light = stage ? stage->getProp("blueLight") : nullptr;
        if (light && light->getVisual()) light->getVisual()->isVisible = _on;
    }

    bool _on = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(BedroomLight, "game.scripts.bedroomLight")
