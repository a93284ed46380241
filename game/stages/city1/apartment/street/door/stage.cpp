/*
 * Leads to the foyer once the door is unlocked and otherwise answers with a message and a sound.
 * Each build hides the replaced key or the open door unless its flag is set; the keypad sets both,
 * the first under its own stage name.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// The building's street door, locked until its keypad takes the code.
class Door : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kStreet));
        if (!rooms::isSet(stage->getFlag("buttonReplaced", kKeypad))) stage->hideProp("button");
        if (!unlocked()) stage->hideProp("doorOpen");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "door") return;
        if (unlocked()) {
            kivo->theatre->changeStage(kFoyer);
            return;
        }
        kivo->messages->show("|It's locked. They don't want strangers wandering in.|");
        kivo->audio->play("generic-doorLocked");
    }

  private:
    // Needs no stage part, since the keypad writes this flag under the door's name.
    bool unlocked() const { return rooms::isSet(stage->getFlag("doorUnlocked")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Door, "game.stages.city1.apartment.street.door.stage")
