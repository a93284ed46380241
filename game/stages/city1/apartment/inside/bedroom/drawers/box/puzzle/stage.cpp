/*
 * Records the indices of released buttons and compares the latest ones with the stage data's
 * requiredSequence. A press fades the button in; a release adds its index and fades it out again.
 * The entries are held in this object and not in a flag, while the solved state is the stage flag
 * boxOpen, which shuts out further presses and releases.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The gold box's buttons: the right order, entered at any point, opens it. The check runs as
// each release fade completes and trims only one old entry, so quick presses can skip windows.
class GoldBoxButtons : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bedroom-drawers-box"));
        _fadeTime = static_cast<double>(flat::number(stage->getData("fadeTime")));
        const Json required = stage->getData("requiredSequence");
        if (required.is_array())
            for (const Json& entry : required) _required.push_back(flat::number(entry));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button" || solved()) return;
        kivo->audio->play("apartment-inside-bedroom-boxButton");
        rooms::holdFocus(*stage, prop);
        flat::fade(*stage, prop, 1, _fadeTime, "buttonPress" + flat::indexText(prop));
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button" || solved()) return;
        kivo->audio->play("apartment-inside-bedroom-boxButton");
        rooms::releaseFocus(*stage);
        _entered.push_back(flat::number(prop.getProperty("index")));
        // Press and release fades have different names, so neither replaces the other. This one
        // first waits one fade time, which lets the press fade finish, so the check runs two fade
        // times after the release.
        flat::fade(
            *stage, prop, 0.01, _fadeTime, "buttonRelease" + flat::indexText(prop),
            [this] { checkCurrentSequence(); }, _fadeTime);
    }

    void checkCurrentSequence() {
        // Without the empty test, missing stage data would open the box: the single entry would be
        // erased below, and two empty lists are equal.
        if (solved() || _required.empty()) return;
        // With 2 1 3 required and 4 2 1 already entered, a 3 makes four entries; the 4 is dropped
        // and the rest match.
        if (_entered.size() > _required.size()) _entered.erase(_entered.begin());
        if (_entered == _required) onCorrectSequence();
    }

    void onCorrectSequence() {
        kivo->audio->play("apartment-inside-bedroom-boxUnlock");
        // Set at once and not with the stage change, so the buttons are already dead during the
        // 500 ms wait.
        stage->setFlag("boxOpen", true);
        stage->performWithDelay(500, [](const Json&) {
            kivo->theatre->changeStage("city1-apartment-inside-bedroom-drawers-box");
        });
    }

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("boxOpen")); }

    double _fadeTime = 0;
    std::vector<long long> _required;
    std::vector<long long> _entered;
};

}  // namespace

KIVO_ROOM_SCRIPT(GoldBoxButtons, "game.stages.city1.apartment.inside.bedroom.drawers.box.puzzle.stage")
