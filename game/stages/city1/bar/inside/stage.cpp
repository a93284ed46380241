#include "kivo/stage/stage.h"

#include <string>

#include "engine/runtime/transitions.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"

namespace {

// The bar's main room: the quiz machine's prompt blinks across the room, the panel's screen shows
// the code typed there, and the quiz machine's hatch lights once the quiz is won.
class BarRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kStreet));
        if (Prop* prompt = stage->getProp("tapToBegin")) {
            rooms::setAlpha(*prompt, 0.01);
            blink(1);
        }
        updateScreen();
        if (!rooms::isSet(stage->getFlag("gameWon", bar::kQuiz))) stage->hideProp("quizMachineHatch");
    }

    void updateScreen() {
        auto* screen = dynamic_cast<Label*>(stage->getProp("screen"));
        if (!screen) return;
        screen->setText("");
        const Json code = stage->getFlag("currentCode", bar::kPanel);
        // The panel keeps a four-key code; a damaged save's long list is not drawn key by key.
        constexpr std::size_t kScreenKeys = 8;
        if (!code.is_array() || code.size() > kScreenKeys) return;
        for (const Json& entry : code) screen->appendText(entry);
    }

  private:
    // Up to full alpha and back, each half after a second's pause, for as long as the room stands.
    void blink(double alpha) {
        Prop* prompt = stage->getProp("tapToBegin");
        if (!prompt || !prompt->getVisual()) return;
        engine::TransitionParams params;
        params.time = 500;
        params.delay = 1000;
        params.values = {{"alpha", alpha}};
        params.onComplete = [this, alpha] { blink(alpha == 1 ? 0.01 : 1); };
        stage->newTransition(prompt->getVisual(), params, "to", "tapToBegin");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BarRoom, "game.stages.city1.bar.inside.stage")
