/*
 * Sends a click on the television to the feed last chosen or to the television's own stage, judged
 * by two flags kept under the latter's name. The press holds the focus and the release gives it up
 * before the stage changes.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The bar counter: its television goes straight to the feed last watched while one is on.
class BarCounter : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string(bar::kInside)); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "tv") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "tv") return;
        rooms::releaseFocus(*stage);
        // Being switched on is not enough: a channel that is unset or no string falls back to the
        // television itself.
        const Json channel = stage->getFlag("cctvChannel", bar::kTv);
        if (rooms::isSet(stage->getFlag("cctvShowing", bar::kTv)) && channel.is_string())
            kivo->theatre->changeStage(std::string(bar::kFeedPrefix) + channel.get<std::string>());
        else
            kivo->theatre->changeStage(bar::kTv);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BarCounter, "game.stages.city1.bar.inside.bar.stage")
