#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The television with no feed on: a press turns the cameras on at the channel barCCTV keeps.
class BarTv : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string(bar::kCounter)); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "tv") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "tv") return;
        rooms::releaseFocus(*stage);
        stage->setFlag("cctvShowing", true, bar::kTv);
        Json channel = stage->getFlag("cctvChannel", bar::kTv);
        // barCCTV sets it at build; a definition without it must still lead somewhere real.
        if (!channel.is_string()) channel = "outside";
        kivo->theatre->changeStage(std::string(bar::kFeedPrefix) + channel.get<std::string>());
        kivo->messages->show("|Nothing good is ever on.|");
        rooms::playVariant("bar-channelChange", 8);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BarTv, "game.stages.city1.bar.inside.bar.tv.stage")
