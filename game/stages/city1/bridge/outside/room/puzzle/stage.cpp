/*
 * Keeps a list of on and off states, one for each button, and compares it with the required
 * pattern after every toggle. A match sets the hatch flag and, half a second later, changes to the
 * room. Once that flag is set, the panel shows the solved pattern and its buttons give a message
 * instead of toggling.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/outside/bridge_outside.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using namespace bridge_outside;

// The hatch's toggle panel: the buttons lit in the required pattern open it. Nothing is saved
// until then, so leaving unsolved switches every button off.
class TogglePanel : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        const Json required = stage->getData("requiredSequence");
        _buttons = stage->getProps("button");
        for (std::size_t i = 0; i < _buttons.size(); ++i) {
            // Entries missing from the data, or not exactly true, count as off, and both lists end
            // up as long as the button list.
            const bool entry = required.is_array() && i < required.size() && required[i] == Json(true);
            _required.push_back(entry);
            currentSequence.push_back(open() && entry);
            rooms::setAlpha(*_buttons[i], currentSequence.back() ? 1 : 0.01);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        // Lights the button while it is held; the release then sets the alpha that matches its new
        // state.
        if (prop.getID() == "button" && !open()) rooms::setAlpha(prop, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        if (open()) {
            kivo->messages->show("|The hatch is already unlocked.|");
            return;
        }
        const Json index = prop.getProperty("index");
        if (!index.is_number_integer()) return;
        // A negative index becomes a huge unsigned number here, so the upper bound below rejects
        // it too.
        const auto n = index.get<std::size_t>();
        if (n < 1 || n > currentSequence.size()) return;
        currentSequence[n - 1] = !currentSequence[n - 1];
        rooms::setAlpha(prop, currentSequence[n - 1] ? 1 : 0.01);
        checkCurrentSequence();
        kivo->audio->play("startingRoom-pizzaBeep");
    }

    void checkCurrentSequence() {
        // The whole pattern must match, so an extra lit button keeps the hatch shut just as a
        // missing one does.
        if (currentSequence != _required) return;
        kivo->audio->play("bridge-hatchOpen");
        stage->setFlag("hatchOpen", true);
        stage->performWithDelay(500, [](const Json&) { kivo->theatre->changeStage(kRoom); });
    }

    std::vector<bool> currentSequence;

  private:
    bool open() const { return rooms::isSet(stage->getFlag("hatchOpen")); }

    std::vector<Prop*> _buttons;
    std::vector<bool> _required;
};

}  // namespace

KIVO_ROOM_SCRIPT(TogglePanel, "game.stages.city1.bridge.outside.room.puzzle.stage")
