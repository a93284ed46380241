/*
 * Flips screens between 0 and 1 and opens the box when their pattern matches requiredCode from the
 * stage data. Releasing a screen changes one entry of _code, which is saved to the currentCode
 * flag, redrawn and then compared. The saved copy brings a half-entered code back on the next
 * build, and boxUnlocked freezes the digits once the box is open.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"

namespace {

constexpr const char* kBox = "city2-hangar-lowerRoom-binaryBox";
constexpr std::size_t kDigits = 13;

// Thirteen digits toggled between 0 and 1; the right pattern opens the box on the first disc.
class BinaryBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-lowerRoom"));
        _required = rooms::listOf(stage->getData("requiredCode"));
        _screens = stage->getProps("screen");
        _code = rooms::listOf(stage->getFlag("currentCode", kBox));
        // A shorter saved code is padded with zeros and a longer one is cut, so there is one entry
        // for each of the thirteen digits before anything is drawn.
        _code.resize(kDigits, 0);
        updateDisplay();
        stage->hideProp("open");
        stage->hideProp("disc");
        if (unlocked()) {
            stage->showProp("open");
            rooms::arrivalSound(rooms::sounds::hatchOpen, {"city2-hangar-lowerRoom"});
            rooms::itemProp(*stage, "disc", "disc1", true);
        }
        if (rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled")))
            for (Prop* screen : _screens)
                if (auto* label = dynamic_cast<Label*>(screen)) {
                    // A size of 100 becomes 85 here, and the text also moves up by 5.
                    label->setSize(label->getSize() * 0.85);
                    if (auto visual = label->getVisual()) visual->y -= 5;
                }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "screen") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "screen") return;
        rooms::releaseFocus(*stage);
        if (unlocked()) return;
        // Screens count from 1, so screen 13 changes _code[12]; a number outside 1 to 13 is
        // ignored.
        const int n = rooms::indexOf(prop);
        if (n < 1 || n > static_cast<int>(_code.size())) return;
        Json& digit = _code[static_cast<std::size_t>(n - 1)];
        // Any value other than 1 is treated as 0, as it is in updateDisplay, so the first flip of
        // such an entry gives 1.
        digit = digit == Json(1) ? 0 : 1;
        stage->setFlag("currentCode", Json(_code), kBox);
        updateDisplay();
        if (checkCurrentSequence()) onCorrectSequence();
        rooms::play(rooms::sounds::beep);
    }

    void updateDisplay() {
        for (std::size_t i = 0; i < _screens.size(); ++i)
            if (auto* label = dynamic_cast<Label*>(_screens[i]))
                label->setText(i < _code.size() && _code[i] == Json(1) ? "1" : "0");
    }

    // Only as many digits as the solution holds count.
    bool checkCurrentSequence() const {
        // Without this test an empty solution would open the box on the first release, as the loop
        // would find nothing to reject.
        if (_required.empty()) return false;
        for (std::size_t i = 0; i < _required.size(); ++i)
            if (i >= _code.size() || _code[i] != _required[i]) return false;
        return true;
    }

    void onCorrectSequence() { rooms::revealInPlace(*stage, kBox, "boxUnlocked", {"open", "disc"}); }

  private:
    bool unlocked() const { return rooms::isSet(stage->getFlag("boxUnlocked", kBox)); }

    std::vector<Json> _required;
    std::vector<Json> _code;
    std::vector<Prop*> _screens;
};

}  // namespace

KIVO_ROOM_SCRIPT(BinaryBox, "game.stages.city2.hangar.lowerRoom.binaryBox.stage")
