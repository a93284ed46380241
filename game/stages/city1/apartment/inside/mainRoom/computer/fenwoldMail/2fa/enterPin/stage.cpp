/*
 * Collects digits, from touches or key events, in _typed and compares them with the stage's
 * requiredSequence. The check runs by itself once as many digits are typed as are required, or
 * when next is released. A match sets 2faEntered on the computer stage and goes to the mail login;
 * a mismatch clears the entry after half a second, and _pending keeps new digits out until then.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/mainRoom/screensaver.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

using namespace mainroom;

// The code keypad: the code the smart speaker shows, typed by touch or on the digit keys.
class EnterPin : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kComputer));
        for (Prop* digit : stage->getProps("digit")) rooms::setAlpha(*digit, 0.01);
        _required = stage->getData("requiredSequence");
        // A missing or unusable list becomes an empty one, which checkCurrentSequence never
        // accepts.
        if (!_required.is_array()) _required = Json::array();
        if (rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"))) {
            const auto& screen = engine::display::Display::current();
            for (Prop* output : stage->getProps("output")) {
                if (auto* label = dynamic_cast<Label*>(output)) label->setSize(20);
                output->setPosition(std::nullopt, stage->contentToLayer(0, screen.contentCenterY()).y - 46);
            }
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (_pending || (prop.getID() != "digit" && prop.getID() != "next")) return;
        rooms::holdFocus(*stage, prop);
        rooms::setAlpha(prop, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "digit" && !_pending) {
            rooms::releaseFocus(*stage);
            rooms::setAlpha(prop, 0.01);
            // The value is kept as it comes, so the later comparison is between JSON values: the
            // number 1 does not equal the string "1".
            _typed.push_back(prop.getProperty("value"));
            const auto outputs = stage->getProps("output");
            // Digits beyond the last output label still count in _typed but are not shown. The
            // third digit goes to outputs[2].
            if (_typed.size() <= outputs.size())
                if (auto* label = dynamic_cast<Label*>(outputs[_typed.size() - 1]))
                    label->setText(textOf(_typed.back()));
            stage->setFlag("currentSequence", _typed);
            kivo->audio->play("house-blipYes");
            // If four digits are required, releasing the fourth starts the check without next.
            if (_typed.size() == _required.size()) checkCurrentSequence();
        } else if (prop.getID() == "next") {
            kivo->audio->play("house-blipYes");
            // An entry that is still too short fails here and is cleared like a wrong one.
            checkCurrentSequence();
            rooms::releaseFocus(*stage);
            rooms::setAlpha(prop, 0.01);
        }
    }

    // The digit actions of the input configuration type the code; the debug key counts as "1".
    void onButton(const Json& event) override {
        // A missing key gives an empty string; an event without a state is thus dropped by the
        // test below.
        std::string name = event.value("button", std::string());
        if (name == "toggleDebug") name = "1";
        const std::string state = event.value("state", std::string());
        if (state != "justPressed" && state != "justReleased") return;
        for (Prop* digit : stage->getProps("digit")) {
            if (textOf(digit->getProperty("value")) != name) continue;
            if (state == "justPressed")
                onPropPress(*digit, Json::object());
            else
                onPropRelease(*digit, Json::object());
            // The first digit prop with a matching value takes the event. Going through the touch
            // handlers keeps the focus, highlight and _pending rules the same for keys.
            return;
        }
    }

  private:
    // Strings are returned as they are, since dump() would put quotes around them. The number 5
    // and the string "5" both give 5, which can be matched with a button name.
    static std::string textOf(const Json& value) {
        if (value.is_string()) return value.get<std::string>();
        return value.is_null() ? std::string() : value.dump();
    }

    void checkCurrentSequence() {
        // Set before the comparison and left set after a match, so no further digits are taken
        // while the stage changes.
        _pending = true;
        if (!_required.empty() && _typed == _required) {
            stage->setFlag("2faEntered", true, kComputer);
            kivo->theatre->changeStage("city1-apartment-inside-mainRoom-computer-fenwoldMail-login");
            return;
        }
        // No sound, no remark: the labels simply clear.
        stage->performWithDelay(500, [this](const Json&) {
            _pending = false;
            _typed = Json::array();
            for (Prop* output : stage->getProps("output"))
                if (auto* label = dynamic_cast<Label*>(output)) label->setText("");
        });
    }

    Json _required = Json::array();
    Json _typed = Json::array();
    bool _pending = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(EnterPin,
                 "game.stages.city1.apartment.inside.mainRoom.computer.fenwoldMail.2fa.enterPin.stage")
