#include "kivo/stage/stage.h"

#include <vector>

#include "engine/log.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/inside/hatch.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/services/audio.h"
#include "kivo/services/language.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kWallButton = "city1-bar-inside-bar-button";

std::vector<Json> entries(const Json& value) {
    std::vector<Json> out;
    if (value.is_array())
        for (const auto& entry : value) out.push_back(entry);
    return out;
}

// The button panel: a four-key code opens its hatch; the red button beside it moves the cellar's
// sliding wall, whose timing follows the system clock.
class ButtonPanel : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bar-inside"));
        for (Prop* button : stage->getProps("button")) rooms::setAlpha(*button, 0.01);
        _code = entries(stage->getFlag("currentCode"));
        _required = entries(stage->getData("requiredCode"));
        // A stored code is never longer than the one the panel asks for: a longer one is damage.
        if (_code.size() > _required.size()) {
            engine::print("Save error: " + stage->getName() + " currentCode holds " +
                          std::to_string(_code.size()) + " keys, taken as none");
            _code.clear();
        }
        _screen = dynamic_cast<Label*>(stage->getProp("screen"));
        updateScreen();
        bar_hatch::build(*stage, [this] { bar_hatch::open(*stage); });
        if (_screen && rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"))) {
            _screen->setSize(_screen->getSize() * 0.85);
            if (_screen->getVisual()) _screen->getVisual()->y -= 4;
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::pressLitButton(prop, "generic-buttonOut");
        rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseLitButton(prop);
        rooms::releaseFocus(*stage);
        const Json value = prop.getProperty("value");
        if (value == Json("red")) {
            // Works whether the hatch is open or not: the wall is a puzzle of its own.
            stage->setFlag("buttonPressedTime", pockle::epochSeconds(), kWallButton);
            kivo->audio->play("generic-buttonOut");
            return;
        }
        if (_resetting || rooms::isSet(stage->getFlag("hatchUnlocked"))) return;
        kivo->audio->play("generic-beep");
        _code.push_back(value);
        stage->setFlag("currentCode", Json(_code));
        updateScreen();
        if (_code.size() >= _required.size()) checkCurrentSequence();
    }

    void updateScreen() {
        if (!_screen) return;
        _screen->setText("");
        for (const auto& entry : _code) _screen->appendText(entry);
    }

    void checkCurrentSequence() {
        if (_code == _required) {
            onCorrectSequence();
            return;
        }
        // The wrong code stays stored until the marker has gone, so leaving now keeps it.
        _resetting = true;
        if (_screen) _screen->setText(kivo->language->translate("|INVALID|"));
        kivo->audio->play("house-blipNo");
        stage->performWithDelay(750, [this](const Json&) {
            _code.clear();
            stage->setFlag("currentCode", Json::array());
            updateScreen();
            _resetting = false;
        });
    }

    void onCorrectSequence() {
        bar_hatch::solve(*stage, [this] { bar_hatch::open(*stage); });
    }

  private:
    std::vector<Json> _code;
    std::vector<Json> _required;
    Label* _screen = nullptr;
    bool _resetting = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(ButtonPanel, "game.stages.city1.bar.inside.button.stage")
