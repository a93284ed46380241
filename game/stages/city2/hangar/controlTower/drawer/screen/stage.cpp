/*
 * Works a letter lock whose wheel positions are kept in a flag between visits. Releasing a screen
 * advances its entry in _code, stores the whole array, redraws the labels and compares them with
 * the required code. Two orders matter: _letters is filled before readCode, which checks stored
 * positions against its size, and updateDisplay runs before checkCode, which reads the labels and
 * not _code.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"

namespace {

constexpr const char* kLock = "city2-hangar-controlTower-drawer-screen";
constexpr std::size_t kWheels = 4;

// The drawer's lock: four letter wheels, each turned on by a press; the right letters open the
// drawer.
class DrawerScreen : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower-drawer"));
        for (const Json& letter : rooms::listOf(stage->getData("letters")))
            if (letter.is_string()) _letters.push_back(letter.get<std::string>());
        _required = rooms::listOf(stage->getData("requiredCode"));
        _screens = stage->getProps("screen");
        readCode();
        if (rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled")))
            for (Prop* screen : _screens)
                if (auto* label = dynamic_cast<Label*>(screen)) {
                    // The alternative font is drawn at 85 percent, so a size of 40 becomes 34, and
                    // the label is shifted to suit.
                    label->setSize(label->getSize() * 0.85);
                    if (auto visual = label->getVisual()) visual->y -= 5;
                }
        updateDisplay();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "screen") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "screen") return;
        rooms::releaseFocus(*stage);
        // A solved lock no longer turns, and without letters there is no position to turn to.
        // Focus has been released by then in either case.
        if (unlocked() || _letters.empty()) return;
        const int n = rooms::indexOf(prop);
        if (n < 1 || n > static_cast<int>(_code.size())) return;
        int& wheel = _code[static_cast<std::size_t>(n - 1)];
        // Positions are one-based and wrap round: with six letters, 5 goes to 6 and 6 goes back to
        // 1.
        wheel = wheel >= static_cast<int>(_letters.size()) ? 1 : wheel + 1;
        // Stored after every turn, not just on success, so a half-set lock is found again by
        // readCode.
        stage->setFlag("currentCode", Json(_code), kLock);
        updateDisplay();
        if (checkCode()) {
            rooms::solve(*stage, kLock, "drawerUnlocked", "drawerJustUnlocked",
                         std::string("city2-hangar-controlTower-drawer"));
        }
        rooms::play(rooms::sounds::beep);
    }

  private:
    // Four positions in the letters, all at the first when missing; a stored value that is no
    // such position starts that wheel afresh.
    void readCode() {
        const Json stored = stage->getFlag("currentCode", kLock);
        const auto list = rooms::listOf(stored);
        if (!stored.is_null() && !stored.is_array())
            engine::print("Drawer lock: currentCode unreadable, wheels set back: " + stored.dump());
        // Filling with 1 first covers short lists and rejected entries: with six letters, a stored
        // [3, 9] becomes [3, 1, 1, 1].
        _code.assign(kWheels, 1);
        for (std::size_t i = 0; i < kWheels && i < list.size(); ++i) {
            const Json& position = list[i];
            if (position.is_number_integer() && position.get<long long>() >= 1 &&
                position.get<long long>() <= static_cast<long long>(_letters.size()))
                _code[i] = static_cast<int>(position.get<long long>());
        }
    }

    // Turns the one-based position into an index. The test for empty letters also keeps the modulo
    // from dividing by zero; a screen beyond the last wheel gets empty text.
    std::string letterAt(std::size_t wheel) const {
        if (wheel >= _code.size() || _letters.empty()) return {};
        return _letters[static_cast<std::size_t>(_code[wheel] - 1) % _letters.size()];
    }

    void updateDisplay() {
        for (std::size_t i = 0; i < _screens.size(); ++i)
            if (auto* label = dynamic_cast<Label*>(_screens[i])) label->setText(letterAt(i));
    }

    // Every screen's letter against the entry at the screen's place.
    bool checkCode() const {
        // Required entries beyond the number of screens are ignored, while too few of them, or a
        // screen that is not a label, fail the check.
        if (_required.size() < _screens.size()) return false;
        for (std::size_t i = 0; i < _screens.size(); ++i) {
            const auto* label = dynamic_cast<const Label*>(_screens[i]);
            if (!label || Json(label->getText()) != _required[i]) return false;
        }
        // With no screens the loop compares nothing, so without this test an empty lock would
        // count as solved.
        return !_screens.empty();
    }

    bool unlocked() const { return rooms::isSet(stage->getFlag("drawerUnlocked", kLock)); }

    std::vector<std::string> _letters;
    std::vector<Json> _required;
    std::vector<int> _code;
    std::vector<Prop*> _screens;
};

}  // namespace

KIVO_ROOM_SCRIPT(DrawerScreen, "game.stages.city2.hangar.controlTower.drawer.screen.stage")
