/*
 * Collects key presses into _entered and compares them with the stage's requiredCode once there
 * are enough. Each press goes through onButtonPress, which updates the display, checks, then saves
 * the result as currentCode, so a half-typed code survives leaving the stage. _checking shuts out
 * further keys from a full entry until the delayed answer is shown. A right code sets
 * parcelboxUnlocked for good and leads to the open box.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

const std::vector<std::string> kOpen = {"O", "P", "E", "N"};

// A value that is not an array gives an empty list, and entries that are not strings are dropped.
std::vector<std::string> textList(const Json& value) {
    std::vector<std::string> out;
    if (!value.is_array()) return out;
    for (const auto& entry : value)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
}

// The parcel box keypad: four keys checked at once, the box open for good once they are right.
class ParcelKeypad : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer"));
        _entered = textList(stage->getFlag("currentCode"));
        _required = textList(stage->getData("requiredCode"));
        const Json size = stage->getData("fontSize");
        _fontSize = size.is_number() ? size.get<double>() : 24;
        updateOutput(_entered);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::setAlpha(prop, 1);
        rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::setAlpha(prop, 0.01);
        rooms::releaseFocus(*stage);
        // Tested after the key was dimmed and the focus released, so an ignored press does not
        // leave the key lit.
        if (_checking || rooms::isSet(stage->getFlag("parcelboxUnlocked"))) return;
        const Json value = prop.getProperty("value");
        if (value.is_string()) onButtonPress(value.get<std::string>());
    }

    void onButtonPress(const std::string& value) {
        // The trim below drops the oldest keys first, so a restored code longer than the required
        // one is cut to its latest keys.
        _entered.push_back(value);
        while (_entered.size() > _required.size() && !_entered.empty()) _entered.erase(_entered.begin());
        // Must come before the check, which empties _entered; otherwise the last key would never
        // be seen.
        updateOutput(_entered);
        checkSequence();
        // Saved after the check, so the flag holds its outcome: the keys so far, nothing after a
        // wrong code, or O, P, E, N after the right one. The foyer's display reads it.
        stage->setFlag("currentCode", Json(_entered));
        kivo->audio->play("apartment-foyer-parcelBoxButton");
    }

    void updateOutput(const std::vector<std::string>& keys) {
        auto* output = dynamic_cast<Label*>(stage->getProp("output"));
        if (!output) return;
        const bool dyslexic = rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"));
        output->setSize(_fontSize * (dyslexic ? 0.65 : 1));
        std::string text;
        // Pads to the length of the required code: with four places and the keys 1 and 2, the text
        // is "12__".
        for (std::size_t i = 0; i < _required.size(); ++i) text += i < keys.size() ? keys[i] : "_";
        output->setText(text);
    }

    void checkSequence() {
        // Left true when the entry is full; the delayed callback of either outcome clears it.
        _checking = true;
        if (_entered.size() < _required.size()) {
            _checking = false;
            return;
        }
        // Compared before the clear, which would wipe the keys.
        const bool right = _entered == _required;
        _entered.clear();
        if (right)
            onCorrectSequence();
        else
            onIncorrectSequence();
    }

    void onCorrectSequence() {
        // The box is open from this moment: leaving before the display catches up must not lose it.
        stage->setFlag("parcelboxUnlocked", true);
        // Not shown yet, but onButtonPress saves it as currentCode as soon as the check returns.
        _entered = kOpen;
        kivo->inventory->dropItem("charcoal");
        // The last key stays in view for 500 ms, then OPEN for another 500 ms before the stage
        // changes.
        stage->performWithDelay(500, [this](const Json&) {
            _checking = false;
            updateOutput(kOpen);
            kivo->audio->play("apartment-foyer-parcelBoxRight");
            stage->performWithDelay(
                500, [](const Json&) { kivo->theatre->changeStage("city1-apartment-foyer-parcelBox-open"); });
        });
    }

    void onIncorrectSequence() {
        stage->performWithDelay(500, [this](const Json&) {
            _checking = false;
            // Blanks the display to underscores; _entered was emptied before the delay.
            updateOutput({});
            kivo->audio->play("apartment-foyer-parcelBoxWrong");
        });
    }

  private:
    std::vector<std::string> _entered;
    std::vector<std::string> _required;
    double _fontSize = 24;
    bool _checking = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(ParcelKeypad, "game.stages.city1.apartment.foyer.parcelBox.keypad.stage")
