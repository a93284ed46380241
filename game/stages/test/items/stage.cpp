#include "kivo/stage/stage.h"

#include "engine/display/shape.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The items room: keys and parts to pick up, and a lockbox that opens with the brass key. The
// stage flag "lockboxOpen" records the opening; "itemUses" counts every use the room heard.
class TestItems : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName("test-hall");
        showLockbox();
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        stage->setFlag("itemUses", stage->getFlag("itemUses").is_number()
                                       ? stage->getFlag("itemUses").get<int>() + 1
                                       : 1);
        if (item != "brassKey" || prop.getID() != "lockbox") return false;
        stage->setFlag("lockboxOpen", true);
        kivo->inventory->dropItem(item);
        showLockbox();
        return true;
    }

  private:
    void showLockbox() {
        Prop* box = stage->getProp("lockbox");
        if (!box) return;
        auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(box->getVisual());
        const Json colour =
            stage->getData(stage->isFlag("lockboxOpen", true) ? "openColour" : "lockedColour");
        if (!shape || !colour.is_array() || colour.size() < 3) return;
        shape->setFillColor({colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(), 1});
        stage->refresh();
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestItems, "game.stages.test.items.stage")
