/*
 * Swaps four props to show one scene at a time: the bag over the juice, the juice laid bare by
 * pressing the bag, the puddle emptied by the cup, or just the bag on later visits. Only
 * "juiceCollected" outlives the visit, stored under kBinPart, so onBuild picks the starting scene
 * from it alone.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace street;

// Inside the lit bin: a bag lies over a puddle of bin juice that fills the empty cup. Moving the
// bag is not kept, only the filled cup is.
class BinInsideLit : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kBinLeft));
        for (const char* id : {"binJuice", "noBinJuice", "binJuiceBag", "bag"}) stage->hideProp(id);
        stage->showProp(collected() ? "bag" : "binJuiceBag");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "binJuiceBag") return;
        stage->hideProp("binJuiceBag");
        stage->showProp("binJuice");
        kivo->audio->play("street-bagPickup");
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        // The cup works on the bare juice only, so the bag has to be pressed first. False reports
        // the use as not handled.
        if (item != "emptyCup" || prop.getID() != "binJuice") return false;
        stage->hideProp("binJuice");
        stage->hideProp("binJuiceBag");
        stage->showProp("noBinJuice");
        kivo->inventory->dropItem("emptyCup");
        kivo->inventory->pickupItem("filledCup");
        stage->setFlag("juiceCollected", true, kBinPart);
        return true;
    }

  private:
    bool collected() const { return rooms::isSet(stage->getFlag("juiceCollected", kBinPart)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(BinInsideLit, "game.stages.city1.apartment.street.alley.binLeft.inside.lightOn.stage")
