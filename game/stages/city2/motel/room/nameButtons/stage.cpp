/*
 * Lets the player choose one guest at a time and flashes that guest's button and sign overlay
 * until the choice is undone. The choice lives in the pressedButton flag, from which onBuild
 * restores the toggles when the view is built again. flashNeon reads that flag afresh on each
 * pass, so a release has to write it before the flashing starts. The value linked to the guest
 * goes into namePlayingInLights, which the Room script reads to decide whether its own sign
 * blinks.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kFront = "city2-motel";

// One button per guest: the chosen guest's name goes up on the motel's neon sign.
class NameButtons : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        _buttons = stage->getProps("button");
        _lightsOff = stage->getProps("lightsOff");
        const std::string chosen = pressedPerson();
        _pressed.assign(_buttons.size(), false);
        for (std::size_t i = 0; i < _buttons.size(); ++i) {
            // The empty check keeps a prop without a person, whose personOf is also empty, from
            // matching when nobody is chosen.
            _pressed[i] = !chosen.empty() && personOf(*_buttons[i]) == chosen;
            rooms::setAlpha(*_buttons[i], _pressed[i] ? 1 : 0.01);
        }
        for (Prop* off : _lightsOff) rooms::setAlpha(*off, 0.01);
        stage->showProp("neonLightsOff");
        if (!chosen.empty()) flashNeon(true);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        const std::size_t n = placeOf(prop);
        if (n >= _buttons.size()) return;
        // Releasing the chosen button clears the choice; releasing another one moves it. With the
        // first of three chosen, releasing the second gives n = 1, sets _pressed[1] and then
        // clears _pressed[0] in the loop.
        _pressed[n] = !_pressed[n];
        const std::string person = personOf(prop);
        if (_pressed[n]) {
            for (std::size_t i = 0; i < _buttons.size(); ++i)
                if (i != n) {
                    _pressed[i] = false;
                    rooms::setAlpha(*_buttons[i], 0.01);
                }
            const Json connections = stage->getData("connections");
            stage->setFlag("pressedButton", person, kFront);
            // A guest with no entry in connections stores null, as does data that is not an
            // object.
            stage->setFlag("namePlayingInLights",
                           connections.is_object() ? connections.value(person, Json()) : Json(), kFront);
            // The running chain is cancelled first, or the old and the new one would both keep
            // toggling the sign.
            stage->cancelTimer("flashNeon");
            flashNeon(true);
        } else {
            stage->setFlag("pressedButton", nullptr, kFront);
            stage->setFlag("namePlayingInLights", nullptr, kFront);
            stage->cancelTimer("flashNeon");
            stage->showProp("neonLightsOff");
        }
        const double alpha = _pressed[n] ? 1 : 0.01;
        rooms::setAlpha(prop, alpha);
        for (Prop* off : _lightsOff)
            if (personOf(*off) == person) rooms::setAlpha(*off, alpha);
        rooms::setAlpha(prop, 0.01);
    }

  private:
    static std::string personOf(const Prop& prop) {
        const Json person = rooms::field(prop, "person");
        return person.is_string() ? person.get<std::string>() : std::string();
    }
    std::string pressedPerson() const {
        const Json chosen = stage->getFlag("pressedButton", kFront);
        return chosen.is_string() ? chosen.get<std::string>() : std::string();
    }
    std::size_t placeOf(const Prop& prop) const {
        for (std::size_t i = 0; i < _buttons.size(); ++i)
            if (_buttons[i] == &prop) return i;
        return _buttons.size();
    }

    // Unlit (the button pressed in, the sign dark), then lit, 500 ms each.
    void flashNeon(bool unlit) {
        const std::string chosen = pressedPerson();
        if (unlit)
            stage->showProp("neonLightsOff");
        else
            stage->hideProp("neonLightsOff");
        for (std::size_t i = 0; i < _lightsOff.size(); ++i) {
            const bool mine = !chosen.empty() && personOf(*_lightsOff[i]) == chosen;
            rooms::setAlpha(*_lightsOff[i], unlit && mine ? 1 : 0.01);
            // Overlay i and button i are paired by place alone, so both lists must hold the guests
            // in the same order.
            if (mine && i < _buttons.size()) rooms::setAlpha(*_buttons[i], unlit ? 0.01 : 1);
        }
        // Queues the next pass with the opposite phase; the timer's name is what lets
        // onPropRelease stop the chain.
        stage->performWithDelay(
            500, [this, unlit](const Json&) { flashNeon(!unlit); }, 1, "flashNeon");
    }

    std::vector<Prop*> _buttons;
    std::vector<Prop*> _lightsOff;
    std::vector<bool> _pressed;
};

}  // namespace

KIVO_ROOM_SCRIPT(NameButtons, "game.stages.city2.motel.room.nameButtons.stage")
