#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

constexpr const char* kAlarm = "street-carAlarm-quiet";

// The van's lights blink on the half-second beat; the alarm sounds with them until it is stopped.
class VanAlarm : public RoomScript {
  public:
    void onBuild() override {
        _on = false;
        showLights();
    }

    void onUpdate(double) override {
        ++frames;
        if (frames % 30 == 0) {
            _on = !_on;
            if (_on && !stopped()) {
                const Json volume = params.value("volume", Json(1));
                kivo->audio->play(kAlarm, Json{{"volume", volume.is_number() ? volume.get<double>() : 1.0}});
            }
        }
        showLights();
        if (stopped() && kivo->audio->isPlaying(kAlarm)) kivo->audio->stop(kAlarm);
    }

    long frames = 0;

  private:
    // The street's stage name is spelt this way in saves.
    bool stopped() const { return rooms::isSet(stage->getFlag("alarmStopped", "city1-aparment-street")); }

    void showLights() {
        Prop* lights = stage ? stage->getProp("vanLights") : nullptr;
        if (lights && lights->getVisual()) lights->getVisual()->isVisible = _on;
    }

    bool _on = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(VanAlarm, "game.scripts.vanAlarm")
