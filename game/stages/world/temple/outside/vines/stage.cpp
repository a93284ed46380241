#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The hanging vines that the camping knife cuts down; the paths beside them lead to the camp and
// back south.
class Vines : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway1"));
        if (kivo->inventory && kivo->inventory->hasItemBeenPickedUp("vine")) stage->hideProp("vines");
    }

    // The paths would swallow a tap meant for the vines while the knife is in hand.
    void onUpdate(double) override {
        const bool knife = kivo->inventory && kivo->inventory->getCurrentlySelectedItemID() == "campingKnife";
        for (const char* id : {"pathNorth", "pathSouth"})
            if (Prop* path = stage->getProp(id)) knife ? path->disable() : path->enable();
    }

    bool onItemUse(const std::string& itemId, Prop& prop, const Json&) override {
        if (itemId != "campingKnife" || prop.getID() != "vines") return false;
        rooms::useUp("campingKnife");
        if (kivo->inventory) {
            kivo->inventory->pickupItem("vine", true);
            kivo->inventory->close(true);
        }
        // The vine falls when the cut is heard out; a sound that cannot play ends at once.
        auto alive = _alive;
        Stage* own = stage;
        auto fallen = [alive, own] {
            if (!*alive) return;
            own->hideProp("vines");
            rooms::play("inventory-pickupItem");
            if (kivo->messages) kivo->messages->show("|I cut down the vine.|");
        };
        pockle::AudioPlayOptions options;
        options.onComplete = [fallen](const auto&) { fallen(); };
        if (!kivo->audio || !kivo->audio->play("temple-vineCut", options)) fallen();
        return true;
    }

    void onDestroy() override { *_alive = false; }

  private:
    // The cut sound can outlast the stage; its end then finds the stage gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace

KIVO_ROOM_SCRIPT(Vines, "game.stages.world.temple.outside.vines.stage")
