/*
 * Lets the wool be dropped from the window and the thermometer be pulled up once it is tied on.
 * Progress is kept in two flags under kLadder, woodPlaced and then thermometerRaised, while
 * thermometerAttached is read under the name in kThermometer. onBuild turns the saved flags back
 * into visible props, and releasing either the wool or the window ends in haul once the
 * thermometer is attached.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

// The ladder's flags live under a name of their own, which the hangar floor reads too.
constexpr const char* kLadder = "city2-hangar-outside-ladder";
constexpr const char* kThermometer = "city2-hangar-hangar-thermometer";

// The top of the ladder: the wool goes down through the window and hauls the thermometer up.
class Ladder : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-outside"));
        stage->hideProp("wool");
        stage->hideProp("thermometer");
        if (on("woodPlaced", kLadder)) stage->showProp("wool");
        if (on("thermometerRaised", kLadder)) stage->showProp("thermometer");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "wool") return false;
        stage->showProp("wool");
        // The target prop is ignored, so the wool goes down wherever it is used.
        stage->setFlag("woodPlaced", true, kLadder);
        return rooms::useUp(item);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "wool") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "wool") {
            rooms::releaseFocus(*stage);
            if (on("thermometerAttached", kThermometer)) haul();
        } else if (prop.getID() == "window") {
            // The raised flag has to be tested before the attached one: haul leaves
            // thermometerAttached set, so the other order would haul again on each release of the
            // window.
            if (!on("woodPlaced", kLadder))
                kivo->messages->show("|I can see right down into the hangar from here.|");
            else if (on("thermometerRaised", kLadder))
                return;
            else if (on("thermometerAttached", kThermometer))
                haul();
            else
                kivo->messages->show("|The wool reaches right down to the hangar floor.|");
        }
    }

  private:
    bool on(std::string_view flag, std::string_view ns) const {
        return rooms::isSet(stage->getFlag(flag, ns));
    }
    void haul() {
        // Saving the flag along with the swap is what lets onBuild show the thermometer on a later
        // visit.
        stage->setFlag("thermometerRaised", true, kLadder);
        stage->hideProp("wool");
        stage->showProp("thermometer");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Ladder, "game.stages.city2.hangar.ladder.stage")
