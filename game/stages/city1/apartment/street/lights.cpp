#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

using namespace street;

// Taking tape off button 1 or 8 of the alley's wire box changes the buildings' lights; a button
// never touched counts as taped.
bool tapeTakenOff(const Stage& stage) {
    return stage.getFlag("button1Taped", kTapePart) == Json(false) ||
           stage.getFlag("button8Taped", kTapePart) == Json(false);
}

// The right-hand lights of the street and the shop flicker at irregular beats and burn steadily
// once the wire box is untaped.
class RightLight : public PropScript {
  public:
    void onUpdate(double) override {
        auto visual = prop ? prop->getVisual() : nullptr;
        if (!stage || !visual) return;
        if (tapeTakenOff(*stage)) {
            visual->isVisible = true;
            return;
        }
        ++_frames;
        if (_frames % Pockle.Random.inRange(30, 50) == 0) visual->isVisible = !visual->isVisible;
    }

  private:
    long _frames = 0;
};

// The alley's light is on the same wires the other way round: it goes dark once the tape is off,
// and crackles whenever it flickers on.
class AlleyRightLight : public PropScript {
  public:
    void onBuild() override { onUpdate(0); }

    void onUpdate(double) override {
        auto visual = prop ? prop->getVisual() : nullptr;
        if (!stage || !visual) return;
        if (tapeTakenOff(*stage)) {
            visual->isVisible = false;
            return;
        }
        ++_frames;
        if (_frames % Pockle.Random.inRange(30, 50) != 0) return;
        visual->isVisible = !visual->isVisible;
        if (visual->isVisible) rooms::playVariant("generic-lightFlicker", 5);
    }

  private:
    long _frames = 0;
};

}  // namespace

KIVO_PROP_SCRIPT(RightLight, "game.stages.city1.apartment.street.rightLight")
KIVO_PROP_SCRIPT(RightLight, "game.stages.city1.apartment.street.shop.rightLight")
KIVO_PROP_SCRIPT(AlleyRightLight, "game.stages.city1.apartment.street.alley.rightLight")
