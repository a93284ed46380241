/*
 * Spends the scraper on the poster and moves the player straight to the clue view. The result is
 * kept as a flag under the billboard's stage name, where the billboard and the street look it up
 * when they build.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace street;

// The poster up close: the scraper takes it off and shows what was painted underneath.
class BillboardClose : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string(kBillboard)); }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        // The prop is ignored, so the scraper works on whatever it is used on in this view.
        if (item != "paintScraper") return false;
        kivo->inventory->dropItem("paintScraper");
        kivo->audio->play("street-paperScrape");
        stage->setFlag("paperDown", true, kBillboard);
        kivo->theatre->changeStage(kBillboardClue);
        return true;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BillboardClose, "game.stages.city1.apartment.street.billboard.close.stage")
