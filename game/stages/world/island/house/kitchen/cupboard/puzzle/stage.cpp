/*
 * Runs a row of switches as a lock that depends on their order. A release flips the switch, adds
 * its index to the attempt, stores the attempt as a flag and has it judged against the order from
 * the stage data. The flag is what restoreSwitches reads, so a half-entered order survives leaving
 * the room. Both press and release first ask takes(), which refuses input while a wrong row is
 * falling back and once the lock has opened.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/island/house/kitchen/cupboard/switches.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The cupboard's switch lock: flipped in the right order it opens; a wrong row flips back.
class SwitchLock : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-kitchen-cupboard"));
        requiredSequence = rooms::intList(stage->getData("requiredSequence"));
        switches = stage->getProps("switch");
        // The next flip continues the stored attempt instead of starting a new one.
        currentSequence = kitchen::restoreSwitches(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (!takes(prop)) return;
        prop.setProperty("isFocus", true);
        rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!takes(prop)) return;
        prop.setProperty("isFocus", false);
        rooms::releaseFocus(*stage);
        flipSwitch(prop);
    }

    void flipSwitch(Prop& prop) {
        prop.setProperty("isFlipped", true);
        rooms::setAlpha(prop, 1);
        currentSequence.push_back(rooms::indexOf(prop));
        stage->setFlag("currentSequence", Json(currentSequence));
        checkCurrentSequence();
        rooms::play("island-metalSwitch");
    }

    void checkCurrentSequence() {
        const auto judged = rooms::fixedLength(currentSequence, requiredSequence);
        // No verdict yet: the attempt stays and waits for the next switch.
        if (!judged) return;
        if (*judged) {
            onCorrectSequence();
            return;
        }
        // Attempt and flag are emptied at once although the row stays visibly flipped for 1400 ms.
        // If the player leaves in between, the next build draws every switch at rest.
        currentSequence.clear();
        stage->setFlag("currentSequence", Json::array());
        // A flip accepted during the wait would enter the new attempt and then be drawn unflipped
        // by the reset.
        resetting = true;
        stage->performWithDelay(250, [](const Json&) { rooms::play(rooms::sounds::no); });
        stage->performWithDelay(1400, [this](const Json&) {
            for (Prop* s : switches) {
                s->setProperty("isFlipped", false);
                rooms::setAlpha(*s, 0.01);
            }
            rooms::play("island-metalSwitch");
            resetting = false;
        });
    }

    void onCorrectSequence() {
        completed = true;
        // Stored under the closed cupboard's name, where that stage looks to choose between lock
        // and shelves.
        stage->setFlag("doorUnlocked", true, "world-island-house-kitchen-cupboard");
        rooms::play(rooms::sounds::unlock);
        stage->performWithDelay(
            500, [](const Json&) { kivo->theatre->changeStage("world-island-house-kitchen-cupboard-open"); });
    }

    std::vector<int> requiredSequence;
    std::vector<int> currentSequence;
    std::vector<Prop*> switches;
    bool completed = false;
    bool resetting = false;

  private:
    bool takes(const Prop& prop) const {
        return prop.getID() == "switch" && !completed && !resetting &&
               !rooms::isSet(prop.getProperty("isFlipped"));
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(SwitchLock, "game.stages.world.island.house.kitchen.cupboard.puzzle.stage")
