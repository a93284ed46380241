/*
 * Shows the bin lit or dark by the "lightOn" flag, which the wire box stores under this stage's
 * name. The same flag picks the inside that the bin leads to and the remark on the light.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// The left-hand bin under the lamp the wire box feeds; the lamp's first switching-on is shown once.
class BinLeft : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kAlley));
        stage->hideProp("lightOn");
        if (!lit()) return;
        if (rooms::isSet(stage->getFlag("lightFlickerShown"))) {
            stage->showProp("lightOn");
            return;
        }
        // Set before the delay, so leaving within that second still counts as shown; a later visit
        // shows the light at once, without the flicker sound.
        stage->setFlag("lightFlickerShown", true);
        stage->performWithDelay(1000, [this](const Json&) {
            stage->showProp("lightOn");
            rooms::playVariant("generic-lightFlicker", 5);
        });
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "bin") {
            // Goes by the flag, so the lit inside can be reached even before the delayed flicker.
            kivo->theatre->changeStage(lit() ? kBinInsideLit : kBinInside);
        } else if (prop.getID() == "light") {
            kivo->messages->show(lit() ? "|Now I can see into the bin.|"
                                       : "|If that light worked, I could see what's in the bin.|");
        }
    }

  private:
    bool lit() const { return rooms::isSet(stage->getFlag("lightOn")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(BinLeft, "game.stages.city1.apartment.street.alley.binLeft.stage")
