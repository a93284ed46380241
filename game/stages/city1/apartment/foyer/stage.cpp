/*
 * Joins the rooms around the foyer by reading flags that they save under their own stage names.
 * onBuild copies the keypad's entry to the display, picks a sound from the stage just left and
 * shows the notepad's rubbing if it was made. onPropRelease then sends the player to the keypad or
 * the open box, and keeps both stairs shut until the parcel stage has been visited.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/stair_light.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// Flags of the other stages are read under these names, so they must match the names those stages
// save under.
const char* const kKeypad = "city1-apartment-foyer-parcelBox-keypad";
const char* const kFloorboard = "city1-apartment-foyer-floorboard";

// The foyer: the parcel box and its display, the stairs that open once the parcel was read.
class Foyer : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-street-door"));
        showCode();
        const auto& last = kivo->theatre->getLastVisitedStageID();
        const bool matOrPlank = rooms::isSet(stage->getFlag("matRemoved", kFloorboard)) ||
                                rooms::isSet(stage->getFlag("plankRemoved", kFloorboard));
        // Coming back from the floorboard makes a sound just when the mat or the plank was moved.
        // The prefixed form of the ID is the one the theatre reports.
        if (last == "game-stages-city1-apartment-foyer-floorboard" && matOrPlank)
            kivo->audio->play("apartment-foyer-matRemove");
        else if (last == "game-stages-city1-apartment-foyer-parcelBox-open")
            kivo->audio->play("apartment-foyer-parcelBoxOpen");
        if (!rooms::isSet(stage->getFlag("notepadClueRevealed", "city1-apartment-foyer-notepad")))
            stage->hideProp("notepadEtched");
        apartment::flickerStairLight(*stage);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "parcelbox") {
            // Once unlocked, the keypad is passed over and the box opens directly.
            kivo->theatre->changeStage(rooms::isSet(stage->getFlag("parcelboxUnlocked", kKeypad))
                                           ? "city1-apartment-foyer-parcelBox-open"
                                           : kKeypad);
        } else if (id == "steps" || id == "basementSteps") {
            // Both flights share this one condition; the prop's ID then picks the floor.
            if (kivo->theatre->hasStageBeenVisited("city1-apartment-foyer-parcelBox-open-parcel"))
                kivo->theatre->changeStage(id == "steps" ? "city1-apartment-floor1"
                                                         : "city1-apartment-basement");
            else
                kivo->messages->show(
                    "|I should find out which flat is hers before I go wandering round the building.|");
        }
    }

  private:
    // Fills four places whatever was saved: the keys 1 and 2 give "12__", no saved code gives
    // "____", and after the right code it reads OPEN.
    void showCode() {
        auto* output = dynamic_cast<Label*>(stage->getProp("output"));
        if (!output) return;
        const Json code = stage->getFlag("currentCode", kKeypad);
        std::string text;
        for (std::size_t i = 0; i < 4; ++i) {
            // The tests run in this order so that the size is asked of an array and the entry is
            // read within its bounds.
            const bool entered = code.is_array() && i < code.size() && code[i].is_string();
            text += entered ? code[i].get<std::string>() : "_";
        }
        output->setText(text);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Foyer, "game.stages.city1.apartment.foyer.stage")
