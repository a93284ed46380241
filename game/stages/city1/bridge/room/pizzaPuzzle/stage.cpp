/*
 * Records the order in which slices are pressed, compares it with the required one when enough are
 * in, and either unlocks the compartment or fades the slices back. Every press is written to flags
 * at once, and onBuild() rebuilds the lit slices and the order from them, so a half-finished
 * attempt survives leaving the room. Presses are ignored while a reset is running, and for good
 * once the puzzle is solved.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kRoom = "city1-bridge-room";

// The pizza's slices pressed in order open the compartment with the security card. Its fades are
// the stage's own, so leaving mid-fade leaves nothing running; an order stored full but never
// checked (left during its last fade) is checked on the next visit.
class PizzaPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        _required = rooms::intList(stage->getData("requiredOrder"));
        const Json initial = stage->getData("initialSlice");
        _initial = initial.is_number_integer() ? initial.get<int>() : 4;
        _order = rooms::intList(stage->getFlag("currentOrder"));
        _slices = stage->getProps("slice");
        _pressed.assign(_slices.size(), false);
        const bool unlocked = solved();
        for (std::size_t i = 0; i < _slices.size(); ++i) {
            Prop& slice = *_slices[i];
            slice.setVerb(unlocked ? "lookAt" : "press");
            // The initial slice counts as pressed from the start, so it can never enter the order
            // and requiredOrder has to leave it out.
            if (number(i) == _initial || rooms::isSet(stage->getFlag(pressedFlag(number(i))))) {
                slice.setVerb("lookAt");
                rooms::setAlpha(slice, 1);
                _pressed[i] = true;
            }
        }
        // A full order in the flags has no press left to trigger its check, so it is judged here;
        // a partial one changes nothing.
        if (!unlocked) check();
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const int i = indexOf(prop);
        if (i < 0 || solved() || _pressed[i] || _resetting) return;
        const int n = number(i);
        kivo->audio->play("startingRoom-pizzaBeep");
        _pressed[i] = true;
        stage->setFlag(pressedFlag(n), true);
        // The order grows at the release, before the fade ends, so after quick presses the first
        // fade to finish may already find it full. Later checks then return early.
        _order.push_back(n);
        stage->setFlag("currentOrder", Json(_order));
        fade(i, 1, 100, 0, [this] { check(); });
    }

  private:
    // The starting room builds the same flag names to show its own slices, so a change here must
    // be made there too.
    static std::string pressedFlag(int n) { return "pizzaSlice" + std::to_string(n) + "Pressed"; }
    // Slices are numbered from 1 in flags, data and transition names, but from 0 in the vectors:
    // index 0 is slice 1 and uses pizzaSlice1Pressed.
    static int number(std::size_t i) { return static_cast<int>(i) + 1; }
    bool solved() const { return rooms::isSet(stage->getFlag("pizzleUnlocked")); }

    int indexOf(const Prop& prop) const {
        for (std::size_t i = 0; i < _slices.size(); ++i)
            if (_slices[i] == &prop) return static_cast<int>(i);
        return -1;
    }

    // One fade a slice: a new one replaces the one still running.
    void fade(std::size_t i, double alpha, double time, double delay, std::function<void()> done) {
        engine::TransitionParams params;
        params.time = time;
        params.delay = delay;
        params.values = {{"alpha", alpha}};
        params.onComplete = std::move(done);
        stage->newTransition(_slices[i]->getVisual(), params, "to", "pizzaSlice" + std::to_string(number(i)));
    }

    void check() {
        if (solved() || _resetting || _required.empty()) return;
        const auto right = rooms::fixedLength(_order, _required);
        // No value means the order cannot be judged yet, so the puzzle waits for more presses.
        if (!right) return;
        if (*right) {
            // Stored before the delay, so the solution holds even if the player leaves first. The
            // starting room reads this key with the same spelling.
            stage->setFlag("pizzleUnlocked", true);
            for (Prop* slice : _slices) slice->setVerb("lookAt");
            kivo->audio->play("startingRoom-pizzaRight");
            stage->performWithDelay(1000, [](const Json&) {
                kivo->audio->play("startingRoom-pizzaValid");
                kivo->theatre->changeStage(kRoom);
                kivo->audio->play("startingRoom-pizzaFall");
            });
            return;
        }
        // Must come before reset(), which clears it itself when there is nothing to fade.
        _resetting = true;
        reset(1000, 0);
        kivo->audio->play("startingRoom-pizzaWrong");
        stage->performWithDelay(1000, [](const Json&) { kivo->audio->play("startingRoom-pizzaInvalid"); });
    }

    // Presses wait until the last of the reset's fades is over, whichever slice that is.
    void reset(double time = 100, double delay = 100) {
        _order.clear();
        stage->setFlag("currentOrder", Json::array());
        _fading = 0;
        for (std::size_t i = 0; i < _slices.size(); ++i) {
            if (number(i) == _initial) {
                // A fade still running on the initial slice would otherwise override the alpha set
                // next.
                stage->cancelTransition("pizzaSlice" + std::to_string(number(i)));
                rooms::setAlpha(*_slices[i], 1);
                _pressed[i] = true;
                continue;
            }
            _pressed[i] = false;
            stage->setFlag(pressedFlag(number(i)), false);
            // Counts the fades under way; with six slices and one of them initial it reaches 5,
            // and the fifth completion lets presses in again.
            ++_fading;
            fade(i, 0.01, time, delay, [this] {
                if (--_fading == 0) _resetting = false;
            });
        }
        // With no slice to fade, no completion would ever lift the block.
        if (_fading == 0) _resetting = false;
    }

    std::vector<int> _required;
    std::vector<int> _order;
    std::vector<Prop*> _slices;
    std::vector<bool> _pressed;
    int _initial = 4;
    int _fading = 0;
    bool _resetting = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(PizzaPuzzle, "game.stages.city1.bridge.room.pizzaPuzzle.stage")
