#include "kivo/stage/stage.h"

#include <optional>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The street in front of the bar, where chapter 3 begins; the tape has done its work by now.
class BarStreet : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::nullopt);
        kivo->inventory->dropItem("videoTape");
        rooms::entryGateway(*stage, 2);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "bar") kivo->theatre->changeStage(bar::kInside);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BarStreet, "game.stages.city1.bar.stage")
