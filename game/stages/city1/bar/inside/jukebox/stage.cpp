/*
 * Runs a light puzzle whose state lives in one lightNLitUp flag per light, with the alpha as its
 * picture. A release sets the lights of one group through onLightPress, then checkCurrentSequence
 * compares every light with _required. A match goes to bar_hatch::solve, which sets hatchUnlocked
 * at once and calls openHatch later.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/inside/hatch.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

std::string litFlag(int index) {
    return "light" + std::to_string(index) + "LitUp";
}

int indexOf(const Prop& light) {
    const Json index = light.getProperty("index");
    // Lights count from 1, so 0 stands for a light without a whole-number index, and onLightPress
    // ignores it.
    return index.is_number_integer() ? index.get<int>() : 0;
}

// The jukebox: 24 lights in groups of three; pressing one lights it and the rest of its group.
class Jukebox : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bar-inside"));
        bar_hatch::build(*stage, [this] { openHatch(); });
        const bool unlocked = solved();
        for (Prop* light : stage->getProps("light")) {
            const int n = indexOf(*light);
            const bool lit = stage->getFlag(litFlag(n)) == Json(true);
            // An alpha of 0.01 leaves a dark light unseen but touchable. Once solved, the lights
            // stay dark although their flags keep the answer.
            rooms::setAlpha(*light, lit && !unlocked ? 1 : 0.01);
            stage->setFlag(litFlag(n), lit);
        }
        const Json required = stage->getData("requiredSequence");
        // An entry other than true counts as a light that must be dark.
        if (required.is_array())
            for (const auto& entry : required) _required.push_back(entry == Json(true));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "light" || solved()) return;
        rooms::holdFocus(*stage, prop);
        kivo->audio->play("generic-buttonOut");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        // solved is true from the moment of the match, so the lights are frozen while the hatch
        // waits to open.
        if (prop.getID() != "light" || solved()) return;
        rooms::releaseFocus(*stage);
        kivo->audio->play("generic-beep");
        onLightPress(indexOf(prop));
        checkCurrentSequence();
    }

    // The pressed light and the ones after it in its group are lit, the ones before it dark.
    void onLightPress(int index) {
        if (index < 1) return;
        // Whole-number division finds the group's first light: for 5 it is 4 / 3 * 3 + 1 = 4, so
        // the group is 4 to 6, with 5 and 6 lit and 4 dark.
        const int first = (index - 1) / 3 * 3 + 1;
        for (Prop* light : stage->getProps("light")) {
            const int n = indexOf(*light);
            if (n < first || n > first + 2) continue;
            const bool lit = n >= index;
            rooms::setAlpha(*light, lit ? 1 : 0.01);
            stage->setFlag(litFlag(n), lit);
        }
    }

    void checkCurrentSequence() {
        for (Prop* light : stage->getProps("light")) {
            const int n = indexOf(*light);
            // A light beyond the end of the list must be dark, and the size test also guards the
            // lookup.
            const bool wanted = n >= 1 && static_cast<std::size_t>(n) <= _required.size() && _required[n - 1];
            if ((stage->getFlag(litFlag(n)) == Json(true)) != wanted) return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        bar_hatch::solve(*stage, [this] { openHatch(); });
    }

    void openHatch() {
        // Puts out the winning lights; on a solved build this runs before the light loop, which
        // keeps them dark.
        for (Prop* light : stage->getProps("light")) rooms::setAlpha(*light, 0.01);
        bar_hatch::open(*stage);
    }

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("hatchUnlocked")); }

    std::vector<bool> _required;
};

}  // namespace

KIVO_ROOM_SCRIPT(Jukebox, "game.stages.city1.bar.inside.jukebox.stage")
