/*
 * Turns rings through numbered states and opens the lock when the saved states match the stage's
 * requiredSequence. onBuild restores or draws a state for each ring and saves it under
 * slider1State, slider2State and so on. A release moves one ring on, saves it and runs
 * checkCurrentSequence, which compares the saved flags and not the rings. A match sets cryptexOpen
 * on the floorboard stage and goes back there.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kFloorboard = "city1-apartment-foyer-floorboard";

// Gives strings and integers the same form, so a saved "3" equals a required 3; null becomes an
// empty string.
std::string text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return value.is_null() ? std::string() : value.dump();
}

// Reads "4" as 4, and gives 0 for text with no leading number or one too large for an int. As ring
// states start at 1, 0 stands for no valid state.
int number(const Json& value) {
    try {
        return value.is_number()   ? value.get<int>()
               : value.is_string() ? std::stoi(value.get<std::string>())
                                   : 0;
    } catch (...) {
        return 0;
    }
}

// The cryptex: four rings of symbols, turned one step at a time; the right symbols open it.
class Cryptex : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kFloorboard));
        // At least 1, so that the random draw has a valid range.
        _total = std::max(1, number(stage->getData("totalStates")));
        _required = stage->getData("requiredSequence");
        int n = 0;
        for (Prop* prop : stage->getProps("slider")) {
            auto* ring = dynamic_cast<States*>(prop);
            // Counted before the cast is tested, so a slider that is not a States prop still uses
            // up its number.
            ++n;
            if (!ring) continue;
            const std::string key = "slider" + std::to_string(n) + "State";
            const int stored = number(stage->getFlag(key));
            // With a total of 6, a stored 1 to 6 is kept, while 0 or 7 is replaced by a draw.
            const int state = stored >= 1 && stored <= _total ? stored : Pockle.Random.inRange(1, _total);
            // Saved even when just drawn, since the check needs a flag for a ring that was never
            // turned.
            stage->setFlag(key, std::to_string(state));
            ring->setState(std::to_string(state));
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        auto* ring = dynamic_cast<States*>(&prop);
        if (!ring || prop.getID() != "slider" || rooms::isSet(stage->getFlag("cryptexOpen", kFloorboard)))
            return;
        kivo->audio->play("apartment-foyer-runeSpin");
        const int now = ring->getState() ? number(Json(*ring->getState())) : 0;
        // With a total of 6, 5 goes to 6 and 6 goes back to 1; a ring without a state starts at 1.
        const int next = now >= _total ? 1 : now + 1;
        ring->setState(std::to_string(next));
        // The index property must equal the ring's place in onBuild's count, or the turn is saved
        // under another ring's flag.
        stage->setFlag("slider" + text(prop.getProperty("index")) + "State", std::to_string(next));
        if (checkCurrentSequence()) onCorrectSequence();
    }

    bool checkCurrentSequence() const {
        // Without a required sequence the lock never opens.
        if (!_required.is_array() || _required.empty()) return false;
        for (std::size_t n = 1; n <= _required.size(); ++n)
            if (text(stage->getFlag("slider" + std::to_string(n) + "State")) != text(_required[n - 1]))
                return false;
        return true;
    }

    void onCorrectSequence() {
        kivo->audio->play("apartment-foyer-cryptexUnlock");
        // Set before the delay, so onPropRelease ignores further turns during the 1000 ms wait.
        stage->setFlag("cryptexOpen", true, kFloorboard);
        stage->performWithDelay(1000, [](const Json&) {
            kivo->audio->play("apartment-foyer-cryptexOpen");
            kivo->theatre->changeStage(kFloorboard);
        });
    }

  private:
    int _total = 1;
    Json _required;
};

}  // namespace

KIVO_ROOM_SCRIPT(Cryptex, "game.stages.city1.apartment.foyer.floorboard.cryptex.stage")
