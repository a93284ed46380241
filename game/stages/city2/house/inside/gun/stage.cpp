/*
 * Shows how far the board has got and hands over the gun once its frame is out of the way. onBuild
 * reads the board's saved slider position and the frame's unlock flags; a fresh unlock slides the
 * frame, an older one places it already raised. Both ways end in letTake, which is what lets a
 * later press pick the gun up.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kBoard = "city2-house-inside-gun-puzzle";

// The glass case: a small copy of the board's slider, and the frame that slides up once the
// board is solved.
class GlassCase : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside"));
        const Json stored = stage->getFlag("sliderPosition", kBoard);
        const int position = stored.is_number_integer() ? stored.get<int>() : 1;
        // Written back so that the default of 1 is stored for the board as well.
        stage->setFlag("sliderPosition", position, kBoard);
        for (Prop* marker : stage->getProps("slider")) {
            if (rooms::indexOf(*marker) == position)
                marker->show();
            else
                marker->hide();
        }
        if (kivo->inventory->hasItemBeenPickedUp("gun")) stage->hideProp("gun");
        Prop* frame = stage->getProp("frame");
        const auto reveal =
            rooms::revealState(*stage, stage->getName(), "frameUnlocked", "frameJustUnlocked");
        if (reveal == rooms::Reveal::JustOpened && frame && frame->getVisual()) {
            rooms::play("house-gunSlide");
            engine::TransitionParams params;
            params.time = 900;
            params.values = {{"y", frame->getVisual()->y - 200}};
            // Until the slide ends, a press still gets the locked message.
            params.onComplete = [this] { letTake(); };
            stage->newTransition(frame->getVisual(), params);
        } else if (reveal != rooms::Reveal::Closed) {
            // Ends where the slide would: a frame built at y 300 goes to 100. A fresh unlock whose
            // frame has no picture also comes here, so the gun can still be taken.
            if (frame && frame->getVisual()) frame->getVisual()->y -= 200;
            letTake();
            rooms::arrivalSound("house-gunSlide", {"city2-house-inside"});
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "gun" || kivo->inventory->hasItemBeenPickedUp("gun")) return;
        if (!_takeable) {
            kivo->messages->show("|It's safely locked behind glass.|");
            return;
        }
        kivo->inventory->pickupItem("gun");
        stage->hideProp("gun");
    }

  private:
    void letTake() {
        _takeable = true;
        if (Prop* gun = stage->getProp("gun")) gun->setVerb("pickUp");
    }

    bool _takeable = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(GlassCase, "game.stages.city2.house.inside.gun.stage")
