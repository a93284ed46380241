/*
 * Leads from the hall to bar::kLockedRoom or to the door close up at bar::kDoor, depending on this
 * stage's doorUnlocked flag. The flag also sets the door's verb and the doorUnlocked prop, but
 * these are worked out at build, while the release reads it afresh. The arrow blinks by itself on
 * a stage timer.
 */
#include "kivo/stage/stage.h"

#include <cstdlib>
#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "game/stages/city1/bar/inside/hall/upstairsHall/hall_keys.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The upstairs hall: a wall panel hides a door with five key slots; once open, it leads in.
class UpstairsHall : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kHall));
        const bool open = rooms::isSet(stage->getFlag("doorUnlocked"));
        if (Prop* door = stage->getProp("hideawayDoor")) door->setVerb(open ? "walkThrough" : "lookAt");
        if (!open) stage->hideProp("doorUnlocked");
        // Only the drawing matters here; the count of missing keys is not needed.
        bar::showKeysInDoor(*stage);
        // The sum runs from 1 to 100 and 51 upwards starts the arrow shown, so it begins lit about
        // half the time.
        arrow(std::rand() % 100 + 1 > 50);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "hideawayDoor") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "hideawayDoor") return;
        rooms::releaseFocus(*stage);
        kivo->theatre->changeStage(rooms::isSet(stage->getFlag("doorUnlocked")) ? bar::kLockedRoom
                                                                                : bar::kDoor);
    }

  private:
    void arrow(bool shown) {
        if (shown)
            stage->showProp("arrowFlashing");
        else
            stage->hideProp("arrowFlashing");
        // Each call arms one timer for the opposite state, giving half a second shown and half a
        // second hidden.
        stage->performWithDelay(
            500, [this, shown](const Json&) { arrow(!shown); }, 1, "arrowFlashing");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(UpstairsHall, "game.stages.city1.bar.inside.hall.upstairsHall.stage")
