/*
 * Turns two flags, ladderDown and paperDown, into what the billboard shows and where a click
 * leads. The umbrella sets the first here; the close view sets the second under this stage's name.
 * Until the ladder is down, a click on the ladder or the poster brings only a message.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// The billboard: the umbrella hooks its ladder down, and the poster up top waits for the scraper.
class Billboard : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kStreet));
        if (!ladderDown()) stage->hideProp("ladderDown");
        if (rooms::isSet(stage->getFlag("paperDown"))) stage->hideProp("paperUp");
        // The cast gives null for a pigeon that is missing or is no animation, and that one is
        // skipped.
        for (int n = 1; n <= 4; ++n)
            if (auto* pigeon = dynamic_cast<Animation*>(stage->getProp("pigeon" + std::to_string(n))))
                pigeon->setSequence("main");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id != "ladder" && id != "billboard") return;
        if (ladderDown()) {
            kivo->theatre->changeStage(rooms::isSet(stage->getFlag("paperDown")) ? kBillboardClue
                                                                                 : kBillboardClose);
        } else if (id == "ladder") {
            kivo->messages->show("|The ladder is too high up to reach.|");
        } else {
            kivo->messages->show("|'Revenge of the Pigeons 3'. Who keeps paying for these?|");
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item == "umbrella" && prop.getID() == "ladder") {
            // The flag carries the lowered ladder into later builds; showProp is still needed
            // because this build has already hidden it.
            stage->setFlag("ladderDown", true);
            stage->showProp("ladderDown");
            kivo->inventory->dropItem("umbrella");
            kivo->audio->play("street-ladderDown");
            return true;
        }
        // The scraper is not used up, yet true is returned: the use has been answered, and the
        // close view still needs the item.
        if (item == "paintScraper") {
            kivo->messages->show("|I can't reach the poster from down here.|");
            return true;
        }
        return false;
    }

  private:
    bool ladderDown() const { return rooms::isSet(stage->getFlag("ladderDown")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Billboard, "game.stages.city1.apartment.street.billboard.stage")
