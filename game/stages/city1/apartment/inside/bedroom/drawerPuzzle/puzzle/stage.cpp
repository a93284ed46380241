/*
 * Runs number dials whose states are stored as text in stage flags. The build gives each dial its
 * stored state or a drawn one, and a release steps the dial, stores the new text and compares the
 * flags with the stage data's requiredSequence. A full match sets drawerOpen, which stops further
 * steps, and returns to the chest of drawers after half a second.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// Brings flags and stage data to one form for comparing, so the text "3" equals the number 3. A
// text is passed on unchanged, and a value that is neither text nor number becomes empty.
std::string text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() ? std::to_string(flat::number(value)) : std::string();
}

// Five number dials, "1" to "5" each; the right setting opens the drawer.
class DrawerDials : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bedroom-drawerPuzzle"));
        _required = stage->getData("requiredSequence");
        for (Prop* prop : stage->getProps("button")) {
            auto* dial = dynamic_cast<States*>(prop);
            if (!dial) continue;
            // dialState stores a state it has to draw, so the check also finds a flag for a dial
            // the player has not turned.
            dial->setState(flat::dialState(*stage, flagOf(*prop), stage->getName()));
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        auto* dial = dynamic_cast<States*>(&prop);
        if (!dial || prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        if (solved()) return;
        const long long now = dial->getState() ? flat::number(Json(*dial->getState())) : 0;
        // 4 steps to 5, 5 wraps to 1, and a dial without a state is read as 0 and starts at 1.
        const std::string next = std::to_string(now >= 5 || now < 1 ? 1 : now + 1);
        dial->setState(next);
        // Stored before the check, which reads the flags and not the dials.
        stage->setFlag(flagOf(prop), next);
        checkCurrentSequence();
        kivo->audio->play("apartment-inside-bedroom-drawerDial");
    }

    void checkCurrentSequence() {
        if (!_required.is_array() || _required.empty()) return;
        const auto dials = stage->getProps("button");
        if (dials.size() < _required.size()) return;
        // Dials are matched by their order in the stage's list, not by index: the first dial
        // against the first entry, and so on.
        for (std::size_t n = 0; n < _required.size(); ++n)
            if (text(stage->getFlag(flagOf(*dials[n]))) != text(_required[n])) return;
        onCorrectSequence();
    }

    void onCorrectSequence() {
        kivo->audio->play("apartment-inside-bedroom-boxUnlock");
        stage->setFlag("drawerOpen", true);
        stage->performWithDelay(500, [](const Json&) {
            kivo->theatre->changeStage("city1-apartment-inside-bedroom-drawerPuzzle");
        });
    }

  private:
    static std::string flagOf(const Prop& dial) { return "button" + flat::indexText(dial) + "State"; }
    bool solved() const { return rooms::isSet(stage->getFlag("drawerOpen")); }

    Json _required;
};

}  // namespace

KIVO_ROOM_SCRIPT(DrawerDials, "game.stages.city1.apartment.inside.bedroom.drawerPuzzle.puzzle.stage")
