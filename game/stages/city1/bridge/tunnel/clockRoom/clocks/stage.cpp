/*
 * Runs the clock puzzle up close: a press takes hold of a button, onUpdate repeats it while held,
 * and both repeat and short release end in act, which changes one time, stores and shows it and
 * tests for the solution. The toothpick goes through onItemUse, which sets a random time and, on
 * clock 2, the clockReset flag. Once checkSolved succeeds, clocksCorrect turns buttons and
 * toothpick off, and the stage changes to the tunnel three seconds later.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/tunnel/bridge_controls.h"
#include "game/stages/city1/bridge/tunnel/clockRoom/clock_times.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using namespace tunnel::clocks;

constexpr int kSlowest = 50;  // repeat period in hundredths of a second
constexpr int kFastest = 15;

// The two clocks up close: four buttons each (held, they repeat ever faster) and a reset hole.
// Clock 2 reset with the toothpick and left alone, clock 1 at 00:00 opens the red door.
class Clocks : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kClockRoom));
        _times = loadTimes(*stage);
        shrinkForDyslexicFont(*stage);
        store();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        if (solved()) {
            kivo->messages->show("|I don't think I need to play with these anymore.|");
            return;
        }
        rooms::pressLitButton(prop);
        // Held focus: the release comes back to this button wherever the pointer lets go.
        rooms::holdFocus(*stage, prop);
        _held = &prop;
        _repeated = false;
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "clock") {
            const int n = tunnel::intField(prop, "index");
            const std::string time = n >= 1 && n <= 2 ? format(_times[n - 1]) : "00:00";
            kivo->messages->show(Json::array({"|At the beep the time will be <>.|", "|Beep.|"}), nullptr,
                                 {time});
            return;
        }
        if (prop.getID() != "button" || solved()) return;
        rooms::releaseLitButton(prop);
        if (_held == &prop) rooms::releaseFocus(*stage);
        // A short press acts here, on release; if onUpdate has already repeated the button,
        // letting go adds no further step.
        if (!_repeated) act(prop);
        _repeated = false;
        _held = nullptr;
        _period = kSlowest;
    }

    void onUpdate(double) override {
        // Each frame adds 100 to the product, so one frame in a period leaves a remainder below
        // 100: at period 50 that is every 30th frame (3000 % 3000 = 0), at 15 every 9th. _frames
        // runs from the start of the script, not from the press, so the first repeat may come
        // sooner than a full period.
        ++_frames;
        // The whole part of frames modulo (60 x period) is 0, in hundredths to stay exact.
        if (!_held || (_frames * 100) % (60L * _period) >= 100) return;
        _period = std::max(kFastest, _period - 1);
        _repeated = true;
        // Comes last because act may solve the puzzle and set _held to null.
        act(*_held);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "toothpick" || (prop.getID() != "hole" && prop.getID() != "clock") || solved())
            return false;
        const int n = tunnel::intField(prop, "index");
        if (n < 1 || n > 2) return false;
        _times[n - 1] = randomTime();
        store();
        kivo->messages->show("|Hmmm, I guess that reset it?|");
        if (n == 2) {
            stage->setFlag("clockReset", true, kClockRoom);
            if (checkSolved()) return true;
        }
        kivo->audio->play("tunnel-clockReset");
        return true;
    }

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("clocksCorrect")); }

    void store() {
        storeTimes(*stage, _times);
        showTimes(*stage, _times);
    }

    void act(Prop& button) {
        if (solved()) return;
        const int clock = tunnel::intField(button, "clock");
        const int index = tunnel::intField(button, "index");
        if (clock < 1 || clock > 2 || index < 1 || index > 4) return;
        Json& time = _times[clock - 1];
        int hours = time["hours"].is_number_integer() ? time["hours"].get<int>() : 0;
        int minutes = time["minutes"].is_number_integer() ? time["minutes"].get<int>() : 0;
        // Each part wraps on its own: minutes never carry into the hours.
        if (index == 1) hours = (hours + 23) % 24;
        // Adding 23 or 59 steps back by one without going negative: hour 0 gives 23 % 24 = 23,
        // minute 0 gives 59.
        if (index == 2) hours = (hours + 1) % 24;
        if (index == 3) minutes = (minutes + 59) % 60;
        if (index == 4) minutes = (minutes + 1) % 60;
        time = Json{{"hours", hours}, {"minutes", minutes}};
        // A button change on clock 2 withdraws its reset, so the toothpick is needed on it again
        // before checkSolved can succeed.
        if (clock == 2) stage->setFlag("clockReset", false, kClockRoom);
        store();
        kivo->audio->play("tunnel-clockBeep", Json{{"volume", 0.5}});
        checkSolved();
    }

    bool checkSolved() {
        if (format(_times[0]) != "00:00" || !rooms::isSet(stage->getFlag("clockReset", kClockRoom)))
            return false;
        // Strings take the place of the numbers; validTime accepts them, so WE:LL and DO:NE are
        // still shown when the times are loaded again.
        _times = Json::array({{{"hours", "WE"}, {"minutes", "LL"}}, {{"hours", "DO"}, {"minutes", "NE"}}});
        store();
        kivo->inventory->dropItem("toothpick");
        stage->setFlag("clocksCorrect", true);
        // Clears the reset message that onItemUse may just have shown, before the solution line.
        kivo->messages->hide();
        kivo->messages->stop();
        kivo->messages->show("|Sweet, that did it. Now if only I knew what 'it' was.|");
        kivo->audio->play("tunnel-clockCorrect");
        // The tunnel reads and clears this one to play the door opening once; clocksCorrect stays
        // set.
        stage->setFlag("clocksJustCorrect", true);
        // When a repeat solves the puzzle in the middle of a hold, the button is let go here,
        // since onPropRelease returns early once solved.
        if (_held) {
            rooms::releaseLitButton(*_held);
            rooms::releaseFocus(*stage);
            _held = nullptr;
        }
        stage->performWithDelay(3000, [](const Json&) { kivo->theatre->changeStage("city1-bridge-tunnel"); });
        return true;
    }

    Json _times = Json::array();
    Prop* _held = nullptr;
    bool _repeated = false;
    int _period = kSlowest;
    long _frames = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(Clocks, "game.stages.city1.bridge.tunnel.clockRoom.clocks.stage")
