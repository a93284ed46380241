/*
 * Draws every gauge's hands from their stored steps and opens the close-up of the gauge that is
 * released. Building loads the steps of all gauges first, which also draws and stores them for
 * gauges without any, and then matches each hand to its gauge by index. The choice is handed to
 * the close-up through the currentGauge flag.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/gauges/gauge_steps.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The wall of gauges: every hand shows its stored step; a gauge opens its close-up.
class GaugeWall : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel"));
        const auto rotations = gauges::readRotations(*stage);
        const auto count = static_cast<int>(stage->getProps("gauge").size());
        std::vector<Json> steps;
        for (int n = 1; n <= count; ++n) steps.push_back(gauges::steps(*stage, n, rotations));
        for (Prop* hand : stage->getProps("hand")) {
            const int n = rooms::indexOf(*hand);
            // The index is checked before it is used on steps, which is 0-based: gauge 3 reads
            // steps[2].
            if (n < 1 || n > count || !hand->getVisual()) continue;
            const Json colour = hand->getProperty("colour");
            // A hand without a colour finds no step under the empty name and gets the first angle
            // of the black list.
            hand->getVisual()->rotation =
                gauges::angleAt(rotations, colour.is_string() ? colour.get<std::string>() : "", steps[n - 1]);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "gauge") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "gauge") return;
        rooms::releaseFocus(*stage);
        // Must be set before the stage change, since the close-up reads this flag when it builds.
        stage->setFlag("currentGauge", rooms::indexOf(prop), gauges::kIndividual);
        kivo->theatre->changeStage(gauges::kIndividual);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(GaugeWall, "game.stages.city2.motel.gauges.stage")
