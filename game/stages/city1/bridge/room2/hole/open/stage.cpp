/*
 * Plays a row of lights when the button inside the box is let go. showSequence() schedules the
 * whole run at once as delayed steps on the stage, and a closing step hides the lights and lets
 * the next run start. The order and the pace come from the stage's data.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room2/room2.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

using namespace room2;

// Inside the opened box: a button that plays four lights in order; the room starts the
// flashback "note".
class Room2HoleOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        hideLights();
        rooms::flashbackTrigger(*stage, "note");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") rooms::pressLitButton(prop, "generic-buttonIn");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseLitButton(prop);
        showSequence();
        kivo->audio->play("generic-buttonOut");
    }

  private:
    void hideLights() {
        for (int n = 1; n <= 4; ++n) stage->hideProp("light" + std::to_string(n));
    }

    void showSequence() {
        // Set before the guard, so a press during a running sequence is recorded too.
        stage->setFlag("buttonPressed", true);
        if (_showing) return;
        const std::vector<int> order = rooms::intList(stage->getData("lightOrder"));
        const Json time = stage->getData("sequenceTime");
        const double step = time.is_number() ? time.get<double>() : 500;
        _showing = true;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const int light = order[i];
            // With a step of 500, four entries light up at 0, 500, 1000 and 1500 ms and the
            // closing step runs at 2000. Entries should lie between 1 and 4, because hideLights()
            // puts out just those.
            stage->performWithDelay(static_cast<double>(i) * step, [this, light](const Json&) {
                hideLights();
                stage->showProp("light" + std::to_string(light));
                kivo->audio->play("startingRoom-pip");
            });
        }
        stage->performWithDelay(static_cast<double>(order.size()) * step, [this](const Json&) {
            hideLights();
            _showing = false;
        });
    }

    bool _showing = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Room2HoleOpen, "game.stages.city1.bridge.room2.hole.open.stage")
