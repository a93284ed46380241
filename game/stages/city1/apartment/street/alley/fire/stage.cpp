/*
 * Puts the barrel's fire out with the filled cup and hands over the charcoal left behind. The
 * fire's state is shared with the alley through the barrel helpers, so it may be out already when
 * this stage is built; burntOut then gives the props the same look as dousing the fire here does.
 * The charcoal is taken by releasing a "fire" prop, not the "charcoal" prop itself.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/alley/fire_out.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace street;

// The barrel up close: once the fire is out, what is left in it is charcoal to take, once.
class Fire : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kAlley));
        if (barrel::fireOut(*stage)) {
            burntOut();
            // The main room drops the charcoal from the inventory, so asking whether it is held
            // now would not tell whether it was taken.
            if (kivo->inventory->hasItemBeenPickedUp("charcoal"))
                stage->hideProp("charcoal");
            else
                setVerbs("pickUp");
        } else {
            stage->hideProp("charcoal");
        }
        if (auto* glow = dynamic_cast<States*>(stage->getProp("fireGlow"))) glow->setState("high");
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "filledCup" || prop.getID() != "fire") return false;
        barrel::putOut(*stage);
        barrel::stop(&prop);
        burntOut();
        setVerbs("pickUp");
        stage->showProp("charcoal");
        return true;
    }

    void onPropRelease(Prop& prop, const Json&) override {
        // While the fire burns, a release does nothing here.
        if (prop.getID() != "fire" || !barrel::fireOut(*stage) ||
            kivo->inventory->hasItemBeenPickedUp("charcoal"))
            return;
        kivo->inventory->pickupItem("charcoal");
        stage->hideProp("charcoal");
    }

  private:
    void burntOut() {
        for (Prop* fire : stage->getProps("fire")) {
            barrel::stop(fire);
            fire->setDescription("|Burnt charcoal. Still warm.|");
            fire->setName("|charcoal|");
        }
    }

    void setVerbs(const char* verb) {
        for (Prop* fire : stage->getProps("fire")) fire->setVerb(verb);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Fire, "game.stages.city1.apartment.street.alley.fire.stage")
