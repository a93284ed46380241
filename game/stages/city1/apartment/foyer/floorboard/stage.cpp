/*
 * Shows a patch of floor in layers, each drawn by a pair of props for its untouched and its
 * changed state. onBuild hides the half of each pair that the saved flags rule out, and the
 * handlers swap the halves live and save the flag, so the next build gives the same picture. The
 * cryptexOpen flag is set by the cryptex stage.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The floor by the door: the mat lifts, the plank levers up with the crowbar, the cryptex under it.
class Floorboard : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer"));
        const bool mat = flag("matRemoved");
        const bool plank = flag("plankRemoved");
        stage->hideProp(mat ? "mat" : "matRemoved");
        stage->hideProp(plank ? "plankIn" : "plankRemoved");
        if (flag("cryptexOpen")) {
            stage->hideProp("cryptex");
            // While the key still lies there, the key prop is shown and the empty cryptex hidden;
            // once it was picked up, it is the other way round.
            stage->hideProp(kivo->inventory->hasItemBeenPickedUp("apartmentKey") ? "key" : "cryptexOpen");
        } else {
            stage->hideProp("cryptexOpen");
            stage->hideProp("key");
        }
        // The last visited ID carries a "game-stages-" prefix, unlike the names used for flags and
        // stage changes.
        if ((mat || plank) && kivo->theatre->getLastVisitedStageID() == "game-stages-city1-apartment-foyer")
            kivo->audio->play("apartment-foyer-matRemove");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "mat") {
            stage->hideProp("mat");
            stage->setFlag("matRemoved", true);
            stage->showProp("matRemoved");
            kivo->audio->play("apartment-foyer-matRemove");
        } else if (prop.getID() == "key") {
            // Brings in the empty cryptex, which onBuild kept hidden while the key was there.
            stage->showProp("cryptexOpen");
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        // Other items and other props change nothing and return false.
        if (item != "crowbar" || prop.getID() != "plankIn") return false;
        kivo->inventory->dropItem("crowbar");
        stage->hideProp("plankIn");
        stage->setFlag("plankRemoved", true);
        stage->showProp("plankRemoved");
        kivo->audio->play("apartment-foyer-plankRemove");
        return true;
    }

  private:
    bool flag(const char* name) const { return rooms::isSet(stage->getFlag(name)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Floorboard, "game.stages.city1.apartment.foyer.floorboard.stage")
