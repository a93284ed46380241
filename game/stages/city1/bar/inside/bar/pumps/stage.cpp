/*
 * Counts a pull when the timer started by the pump's release fires. The callback then resets the
 * pump's look, puts its number into the sliding window and checks it against requiredSequence. A
 * match solves the hatch unless hatchUnlocked is already set.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/inside/hatch.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The beer pumps: a pull counts when its handle springs back half a second later, and the last
// pulls in the right order open the hatch.
class BeerPumps : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bar-inside-bar"));
        bar_hatch::build(*stage, [this] { bar_hatch::open(*stage); });
        for (Prop* pump : stage->getProps("pump")) rooms::setAlpha(*pump, 0.01);
        _required = rooms::intList(stage->getData("requiredSequence"));
        _current.clear();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "pump") return;
        rooms::pressLitButton(prop, "generic-buttonOut");
        rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "pump") return;
        rooms::releaseFocus(*stage);
        const Json index = prop.getProperty("index");
        if (!index.is_number_integer()) return;
        const int n = index.get<int>();
        const std::string name = "pump" + std::to_string(n);
        // The timer holds only a weak handle, so a pump that is gone by then is not touched,
        // though its pull still counts.
        WeakHandle<Prop> pump = prop.weak();
        // Each pump has a timer of its own name. Releasing pump 2 at 0 and again at 300
        // milliseconds counts once, at 800, while another pump's timer runs on.
        stage->cancelTimer(name);
        stage->performWithDelay(
            500,
            [this, pump, n](const Json&) {
                if (Prop* p = pump.get()) rooms::setAlpha(*p, 0.01);
                const bool match = rooms::slidingWindow(_current, n, _required);
                kivo->audio->play("bar-beerPump");
                if (match && !rooms::isSet(stage->getFlag("hatchUnlocked"))) onCorrectSequence();
            },
            1, name);
    }

    void onCorrectSequence() {
        bar_hatch::solve(*stage, [this] { bar_hatch::open(*stage); });
    }

  private:
    std::vector<int> _required;
    std::vector<int> _current;
};

}  // namespace

KIVO_ROOM_SCRIPT(BeerPumps, "game.stages.city1.bar.inside.bar.pumps.stage")
