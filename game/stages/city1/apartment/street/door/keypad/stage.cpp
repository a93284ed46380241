/*
 * Collects the values of released keys in a window as long as the stage's requiredSequence and
 * compares the two after each key. Press and release work as a pair: the press takes the focus and
 * lights the lamp, the release undoes both and enters the key. A match sets doorUnlocked under the
 * door's stage name and sends the player back there.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace street;

// The door keypad: the last keys pressed, as many as the code is long, open the door. One key
// is missing until the player puts it back.
class Keypad : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kDoor));
        for (Prop* button : stage->getProps("button")) rooms::setAlpha(*button, 0.01);
        Prop* missing = stage->getProp("missingButton");
        if (!missing) return;
        if (rooms::isSet(stage->getFlag("buttonReplaced")))
            missing->markAsScenery(true);
        else
            rooms::setAlpha(*missing, 0.01);
    }

    void onPropPress(Prop& prop, const Json&) override {
        // After the match further keys are ignored, so the unlocking and the stage change are not
        // started twice.
        if (prop.getID() != "button" || _solved) return;
        rooms::holdFocus(*stage, prop);
        rooms::setAlpha(prop, 0.01);
        if (Prop* light = stage->getProp("light")) rooms::setAlpha(*light, 1);
        kivo->audio->play("generic-beep");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button" || _solved) return;
        rooms::releaseFocus(*stage);
        if (Prop* light = stage->getProp("light")) rooms::setAlpha(*light, 0.01);
        onButtonPress(prop.getProperty("value"));
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "keypadButton") return false;
        if (Prop* missing = stage->getProp("missingButton")) {
            rooms::setAlpha(*missing, 1);
            missing->markAsScenery(true);
        }
        kivo->inventory->dropItem("keypadButton");
        kivo->audio->play("street-keypadButtonReplace");
        stage->setFlag("buttonReplaced", true);
        return true;
    }

  private:
    // A sliding window: no wrong state, the code entered at any point opens the door.
    void onButtonPress(const Json& value) {
        const Json required = stage->getData("requiredSequence");
        // An empty code would equal an empty window and open the door at the first key, so it is
        // turned away here.
        if (!required.is_array() || required.empty()) return;
        // With a code of 1 2 3, the keys 9 1 2 3 fill the window to four; the 9 drops out at the
        // front and the rest match.
        _entered.push_back(value);
        while (_entered.size() > required.size()) _entered.erase(_entered.begin());
        if (checkCurrentSequence(required)) onCorrectSequence();
    }

    // Keys are compared as Json values, so the key's value and the code's entry must agree in type
    // as well: a number does not match a string.
    bool checkCurrentSequence(const Json& required) const {
        if (_entered.size() != required.size()) return false;
        for (std::size_t i = 0; i < _entered.size(); ++i)
            if (_entered[i] != required[i]) return false;
        return true;
    }

    void onCorrectSequence() {
        _solved = true;
        stage->setFlag("doorUnlocked", true, kDoor);
        kivo->audio->play("street-doorUnlock");
        kivo->theatre->changeStage(kDoor);
    }

    // Oldest key first. It is kept in no flag, so a half-entered code lasts only as long as this
    // script object.
    std::vector<Json> _entered;
    bool _solved = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Keypad, "game.stages.city1.apartment.street.door.keypad.stage")
