/*
 * Checks a sequence of commands given by working the controls of a box. A release starts the
 * control's movement and also passes its command to check, which advances _step on a match or
 * schedules a reset on a miss. _step is the one-based place of the next expected command and also
 * decides how many lights are on. The hatchOpen flag marks the box as solved: it stops further
 * input and makes a pending reset do nothing.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

constexpr const char* kBox = "city2-hangar-hangar-bopit";

// Plays above normal volume, at 1.5, and stays silent when there is no audio service.
void playLoud(std::string_view sound) {
    pockle::AudioPlayOptions loud;
    loud.volume = 1.5;
    if (kivo->audio) kivo->audio->play(sound, loud);
}

// The box of controls: press, turn, pull and slide in the hidden order; the lights count the
// right ones, a wrong one starts the count again half a second later.
class FloorBopit : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        stage->hideProp("hatchOpen");
        stage->hideProp("binoculars");
        _sequence = rooms::listOf(stage->getData("requiredSequence"));
        // A box solved earlier is shown open straight away. The sound is kept for arrivals from
        // the hangar, so other ways in stay quiet.
        if (solved()) {
            stage->showProp("hatchOpen");
            if (rooms::cameFrom({"city2-hangar-hangar"})) playLoud(rooms::sounds::hatchOpen);
            rooms::itemProp(*stage, "binoculars", "binoculars", true);
        }
        // The resting places are read before anything moves. Later moves aim at fixed targets
        // worked out from them, so repeated use does not make the parts drift.
        if (Prop* puller = stage->getProp("puller"); puller && puller->getVisual())
            _pullerX = puller->getVisual()->x;
        if (Prop* slider = stage->getProp("slider"); slider && slider->getVisual())
            _sliderY = slider->getVisual()->y;
        refreshLights();
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string command = commandOf(prop);
        if (command.empty() || solved()) return;
        rooms::holdFocus(*stage, prop);
        if (command == "press") rooms::pressLitButton(prop, "generic-buttonIn");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string command = commandOf(prop);
        if (command.empty() || solved()) return;
        rooms::releaseFocus(*stage);
        if (command == "turn")
            turn(prop);
        else if (command == "pull")
            pull();
        else if (command == "slide")
            slide();
        else if (command == "press")
            rooms::releaseLitButton(prop, "generic-buttonIn");
        // Counted also when the part was still moving or already out.
        check(command);
    }

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("hatchOpen", kBox)); }
    static std::string commandOf(const Prop& prop) {
        const Json command = rooms::field(prop, "command");
        return command.is_string() ? command.get<std::string>() : std::string();
    }

    // Without a visual this returns early and done is not called, so a caller must not count on it
    // to clear a flag.
    void move(Prop* prop, const char* key, double to, double time, std::function<void()> done) {
        if (!prop || !prop->getVisual()) return;
        engine::TransitionParams params;
        params.time = time;
        params.values = {{key, to}};
        params.onComplete = std::move(done);
        stage->newTransition(prop->getVisual(), params, "to", prop->getID());
    }

    void turn(Prop& wheel) {
        // The visual is tested before _turning is set; otherwise the flag would stay set, as move
        // would not call back. A second turn during the movement is ignored here but still counted
        // by check.
        if (_turning || !wheel.getVisual()) return;
        _turning = true;
        rooms::play("hangar-bopitRotate");
        move(&wheel, "rotation", wheel.getVisual()->rotation - 360, 1050, [this] {
            rooms::playVariant("house-clink", 10);
            _turning = false;
        });
    }

    void pull() {
        // The puller stays out until reset brings it back. Another pull before then moves nothing,
        // though its command is still judged.
        if (_pulledOut) return;
        _pulledOut = true;
        rooms::play("hangar-pullIn");
        move(stage->getProp("puller"), "x", _pullerX + 30, 100, [] { rooms::play("hangar-pullOut"); });
    }

    void slide() {
        if (_sliding) return;
        _sliding = true;
        _slidDown = !_slidDown;
        // The slider changes ends with each accepted slide: from a rest at 100 it goes to 147,
        // then back to 100. A reset leaves it where it is.
        move(stage->getProp("slider"), "y", _slidDown ? _sliderY + 47 : _sliderY, 200, [this] {
            rooms::playVariant("house-clink", 10);
            _sliding = false;
        });
    }

    void check(const std::string& command) {
        // With three commands, a match at _step 3 raises it to 4, past the end, and solves the
        // box. An empty sequence matches nothing.
        if (_step >= 1 && _step <= _sequence.size() && _sequence[_step - 1] == Json(command)) {
            if (++_step > _sequence.size()) solve();
        } else {
            // _step keeps its value until the delay is over, so commands given meanwhile are still
            // judged from the old place, and each miss schedules a reset of its own.
            stage->performWithDelay(500, [this](const Json&) { reset(); });
        }
        refreshLights();
    }

    void reset() {
        // A reset due from a slip just before the last right command leaves the solved box alone.
        if (solved()) return;
        // The hint needs at least one right command before the slip, and the stored flag keeps it
        // from being shown a second time.
        if (_step > 1 && !rooms::isSet(stage->getFlag("failedAtleastOnce", kBox))) {
            stage->setFlag("failedAtleastOnce", true, kBox);
            kivo->messages->show("|Hmm, looks like I’m supposed to guess the sequence?|");
        }
        if (_pulledOut) {
            _pulledOut = false;
            move(stage->getProp("puller"), "x", _pullerX, 50, [] { rooms::play("hangar-pullReset"); });
        }
        _step = 1;
        refreshLights();
    }

    void refreshLights() {
        for (Prop* light : stage->getProps("light")) {
            // At _step 3 lights 1 and 2 are on. Each lit light asks for a beep, also when the
            // refresh follows a wrong command.
            if (rooms::indexOf(*light) < static_cast<int>(_step)) {
                light->show();
                rooms::play(rooms::sounds::beep);
            } else {
                light->hide();
            }
        }
    }

    void solve() {
        // The flag is set at once although the hatch appears half a second later, so nothing
        // pressed in between can disturb the solved box.
        stage->setFlag("hatchOpen", true, kBox);
        rooms::play(rooms::sounds::unlock);
        stage->performWithDelay(500, [this](const Json&) {
            stage->showProp("hatchOpen");
            rooms::itemProp(*stage, "binoculars", "binoculars", true);
            stage->performWithDelay(25, [](const Json&) { playLoud(rooms::sounds::hatchOpen); });
        });
    }

    std::vector<Json> _sequence;
    std::size_t _step = 1;
    double _pullerX = 0;
    double _sliderY = 0;
    bool _turning = false;
    bool _pulledOut = false;
    bool _sliding = false;
    bool _slidDown = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(FloorBopit, "game.stages.city2.hangar.hangar.bopit.stage")
