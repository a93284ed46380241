/*
 * Runs a lift shared by several landings: a press and release on a landing calls the car, which
 * travels floor by floor on stage timers and then opens or jams. call() logs the floor in
 * _sequence, builds the path and starts step(), which repeats through later() until arrive().
 * arrive() opens the doors, except on "2", where checkCurrentSequence() decides. onBuild() takes
 * over the state for a new landing, and flags keep the car's floor, the call history and the
 * unlocking between landings. _moving bars new calls during a journey.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// Ordered from bottom to top: the index serves as height for directions and paths.
constexpr std::array<const char*, 4> kFloors = {"B", "G", "1", "2"};
// Compared with the last six calls, oldest first. It ends in "2" because the check runs only on
// arrival there.
constexpr std::array<const char*, 6> kRequired = {"B", "1", "G", "B", "G", "2"};
// Milliseconds. From "B" to "2" the car waits 2000, spends 500 on each of three floor changes and
// 1000 before opening, 4500 in all.
constexpr double kFloorChangeTime = 500;
constexpr double kOpenDelay = 1000;
constexpr double kCallDelay = 2000;
constexpr const char* kFoyer = "city1-apartment-foyer";
constexpr const char* kSequenceFlag = "apartment-lift-currentSequence";
constexpr const char* kUnlockedFlag = "apartment-lift-unlocked";

using Done = std::function<void()>;

// -1 marks an unknown floor: call() gives up on it, and onBuild() replaces such a stored floor
// with "B".
int floorIndex(const std::string& floor) {
    for (std::size_t i = 0; i < kFloors.size(); ++i)
        if (floor == kFloors[i]) return static_cast<int>(i);
    return -1;
}

void play(const char* sound) {
    if (kivo->audio) kivo->audio->play(sound);
}

// The apartment building's lift, one instance for the run, listed by each landing with its floor.
// The second floor opens only after the last six calls came in the right order.
class Lift : public RoomScript {
  public:
    void onBuild() override {
        // A journey left on an earlier landing that is not destroyed yet ends at its target.
        if (_target) stage->setFlag("currentFloor", *_target, kFoyer);
        _target.reset();
        _moving = false;
        _doorOpen = false;
        _litArrow = nullptr;
        const Json stored = stage->getFlag("currentFloor", kFoyer);
        _currentFloor = stored.is_string() && floorIndex(stored.get<std::string>()) >= 0
                            ? stored.get<std::string>()
                            : std::string("B");
        stage->setFlag("currentFloor", _currentFloor, kFoyer);
        const Json floor = params.value("floor", Json());
        // The parameter may be a string or a number; the integer 2 becomes "2" and matches
        // kFloors.
        _callingFloor = floor.is_string() ? floor.get<std::string>() : floor.is_number() ? floor.dump() : "";
        if (floorIndex(_callingFloor) < 0)
            engine::print("Lift: landing " + stage->getName() + " lists no known floor");
        showFloor(*stage);
        for (const char* id : {"doorJamAnimation", "doorAnimation", "crowbarAnimation", "liftAnimation"})
            if (Animation* a = anim(*stage, id)) {
                a->hide();
                a->stop();
            }
        if (Prop* open = stage->getProp("liftOpen")) open->hide();
        // The history is read back from the flag on each build, and entries that aren't strings
        // are dropped.
        _sequence.clear();
        const Json list = kivo->flags->get(kSequenceFlag);
        if (list.is_array())
            for (const auto& entry : list)
                if (entry.is_string()) _sequence.push_back(entry.get<std::string>());
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (!canCall()) return;
        if (prop.getID() == "liftButton") {
            rooms::holdFocus(*stage, prop);
            rooms::setAlpha(prop, 1);
        } else if (prop.getID() == "liftDoors") {
            // Cleared first because no arrow lights when the car is already here, and the release
            // dims whatever _litArrow holds.
            _litArrow = nullptr;
            if (const auto direction = getNeededDirection())
                for (Prop* arrow : stage->getPropsWithProperty("direction", *direction)) {
                    _litArrow = arrow;
                    rooms::setAlpha(*arrow, 1);
                    break;
                }
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!canCall()) return;
        if (prop.getID() == "liftButton") {
            rooms::releaseFocus(*stage);
            rooms::setAlpha(prop, 0.01);
        } else if (prop.getID() == "liftDoors") {
            if (_litArrow) rooms::setAlpha(*_litArrow, 0.01);
            _litArrow = nullptr;
        } else {
            return;
        }
        // Open doors must shut before the car can leave, so the call is passed to close() as its
        // continuation.
        if (_doorOpen)
            close([this] { call(); });
        else
            call();
    }

    void onDestroy() override {
        // A shared script hears a landing's destroy after the next landing was built; only the
        // landing it still stands on may settle the journey and silence the car.
        if (stage && !stage->isDestroyed()) return;
        // Written straight to the flags because stage may be null or destroyed by now.
        if (_target) kivo->flags->set(flagKey(), *_target);
        _target.reset();
        _moving = false;
        _doorOpen = false;
        _litArrow = nullptr;
        if (kivo->audio)
            for (const char* sound : {"apartment-foyer-liftCall", "apartment-foyer-liftMove",
                                      "apartment-foyer-liftClose", "apartment-foyer-liftOpen"})
                kivo->audio->stop(sound);
    }

    bool canCall() const {
        // Visibility counts, not playing: an animation stopped but still shown, such as doors
        // settled open, also blocks a call.
        if (!stage || _moving) return false;
        for (const char* id : {"doorJamAnimation", "doorAnimation", "liftAnimation"})
            if (Prop* p = stage->getProp(id); p && p->isVisible()) return false;
        return true;
    }

    std::optional<std::string> getNeededDirection() const {
        const int here = floorIndex(_currentFloor);
        const int calling = floorIndex(_callingFloor);
        if (here < calling) return "up";
        if (here > calling) return "down";
        return std::nullopt;
    }

    void call() {
        play("apartment-foyer-liftCall");
        if (_moving || !stage) return;
        play("apartment-foyer-liftStartMoving");
        _moving = true;
        // A call counts even with the car already here. After B, 1, G, B, G, 2 a call from "B"
        // drops the oldest and leaves 1, G, B, G, 2, B. Saving at once keeps the history across
        // landings.
        _sequence.push_back(_callingFloor);
        while (_sequence.size() > kRequired.size()) _sequence.erase(_sequence.begin());
        kivo->flags->set(kSequenceFlag, Json(_sequence));
        Stage& landing = *stage;
        // No travel is needed, so the doors respond after 100 ms and _target stays empty.
        if (_currentFloor == _callingFloor) {
            later(landing, kOpenDelay * 0.1, [this] { arrive(); });
            return;
        }
        std::vector<std::string> path;
        const int from = floorIndex(_currentFloor);
        const int to = floorIndex(_callingFloor);
        if (from < 0 || to < 0) {
            _moving = false;
            return;
        }
        // The path includes the start: from "2" to "G" it is "2", "1", "G". The floors differ
        // here, so stepping towards the target is sure to reach it.
        for (int i = from;; i += to > from ? 1 : -1) {
            path.emplace_back(kFloors[static_cast<std::size_t>(i)]);
            if (i == to) break;
        }
        // The flag takes the destination before the car moves, while _currentFloor follows step by
        // step; after a landing is left midway, the next one finds the car arrived.
        landing.setFlag("currentFloor", path.back(), kFoyer);
        _target = _callingFloor;
        later(landing, kCallDelay, [this, path] { step(path, 0); });
    }

    void checkCurrentSequence() {
        if (!stage) return;
        Stage& landing = *stage;
        // Passing both ends compares lengths too, so fewer than six calls never match.
        const bool right = std::equal(_sequence.begin(), _sequence.end(), kRequired.begin(), kRequired.end());
        if (right) {
            kivo->flags->set(kUnlockedFlag, true);
            open();
            return;
        }
        play("apartment-foyer-liftJam");
        Animation* crowbar = anim(landing, "crowbarAnimation");
        if (!crowbar) return;
        Animation* door = anim(landing, "doorAnimation");
        Animation* car = anim(landing, "liftAnimation");
        const bool unlocked = rooms::isSet(kivo->flags->get(kUnlockedFlag));
        // Shared by the animations started below; the first to end puts crowbar and door away.
        // Once unlocked, the car plays "close" after its "open", and any other ended notice hides
        // it.
        auto ended = [crowbar, door, car, unlocked](const Json& notice, Animation& which) {
            if (notice.value("phase", "") != "ended") return;
            crowbar->stop();
            crowbar->hide();
            if (door) {
                door->stop();
                door->hide();
            }
            if (!unlocked || !car) return;
            if (&which == car && notice.value("sequence", "") == "open") {
                car->setSequence("close");
                car->resume();
            } else {
                car->stop();
                car->hide();
            }
        };
        start(*crowbar, "jam", ended);
        if (unlocked && car) start(*car, "open", ended);
        if (door) start(*door, "jam", ended);
    }

    void open(Done done = nullptr) {
        if (!stage) return;
        Stage& landing = *stage;
        for (Prop* button : landing.getProps("liftButton")) rooms::setAlpha(*button, 0.01);
        _doorOpen = true;
        _moving = false;
        // A landing with a jam animation shows only that; the return skips the doors, liftOpen and
        // the opening sound.
        if (Animation* jam = anim(landing, "doorJamAnimation")) {
            play("apartment-foyer-liftJam");
            start(*jam, "default", [done](const Json& notice, Animation& a) {
                if (notice.value("phase", "") != "ended") return;
                a.hide();
                a.stop();
                if (done) done();
            });
            return;
        }
        Animation* crowbar = anim(landing, "crowbarAnimation");
        Animation* car = anim(landing, "liftAnimation");
        if (Animation* door = anim(landing, "doorAnimation")) {
            start(*door, "open", [done, crowbar, car](const Json& notice, Animation& a) {
                if (notice.value("phase", "") != "ended") return;
                // An ended sequence is back on its first frame: the doors would look shut again
                // over what stands behind them.
                settle(&a);
                settle(crowbar);
                settle(car);
                if (done) done();
            });
        } else if (done) {
            done();
        }
        if (_callingFloor == "2") startBehindDoors(landing, "open");
        if (Prop* liftOpen = landing.getProp("liftOpen")) liftOpen->show();
        play("apartment-foyer-liftOpen");
    }

    void close(Done done = nullptr) {
        if (!stage) return;
        Stage& landing = *stage;
        if (Prop* liftOpen = landing.getProp("liftOpen")) liftOpen->hide();
        _doorOpen = false;
        play("apartment-foyer-liftClose");
        if (Animation* door = anim(landing, "doorAnimation")) {
            Animation* crowbar = anim(landing, "crowbarAnimation");
            Animation* car = anim(landing, "liftAnimation");
            start(*door, "close", [done, crowbar, car](const Json& notice, Animation& a) {
                if (notice.value("phase", "") != "ended") return;
                a.stop();
                if (crowbar) crowbar->stop();
                if (car) car->stop();
                if (done) done();
            });
            if (_callingFloor == "2") startBehindDoors(landing, "close");
        } else if (done) {
            done();
        }
        _moving = false;
    }

    const std::string& currentFloor() const { return _currentFloor; }

  private:
    static std::string flagKey() { return "game-stages-" + std::string(kFoyer) + "-currentFloor"; }

    static Animation* anim(Stage& landing, const char* id) {
        return dynamic_cast<Animation*>(landing.getProp(id));
    }

    // Stopped on the last frame of its sequence, as the sequence left it.
    static void settle(Animation* a) {
        if (!a) return;
        a->stop();
        // Frames count from 1, so the frame count is also the last frame's number.
        a->setFrame(a->countFrames(a->getCurrentSequence()), true);
    }

    static void start(Animation& a, const char* sequence, Animation::Listener listener) {
        a.setListener(std::move(listener));
        a.show();
        a.setSequence(sequence);
        a.resume();
    }

    // Behind the second floor's doors: the car once the crowbar is taken, the crowbar before.
    static void startBehindDoors(Stage& landing, const char* sequence) {
        // Without an inventory the crowbar counts as not taken. No listener is set here: the
        // doors' own listener in open() and close() stops these animations.
        const bool taken = kivo->inventory && kivo->inventory->hasItemBeenPickedUp("crowbar");
        if (Animation* a = anim(landing, taken ? "liftAnimation" : "crowbarAnimation")) {
            a->show();
            a->setSequence(sequence);
            a->resume();
        }
    }

    // A stage timer of this landing: it dies with the landing, and does nothing once the script
    // has moved on to another one.
    void later(Stage& landing, double ms, Done action) {
        // Both tests matter: the landing may be gone, or still alive while stage already points to
        // the next one.
        auto self = landing.weak();
        landing.performWithDelay(ms, [this, self, action](const Json&) {
            if (self.get() && stage == self.get()) action();
        });
    }

    void showFloor(Stage& landing) {
        if (auto* display = dynamic_cast<States*>(landing.getProp("floorDisplay")))
            display->setState(_currentFloor);
    }

    // Reached only through later(), which has just checked stage, so *stage needs no test. Each
    // call shows path[n] and books the next; the last books arrive().
    void step(const std::vector<std::string>& path, std::size_t n) {
        _currentFloor = path[n];
        showFloor(*stage);
        play("apartment-foyer-liftMove");
        if (n + 1 < path.size())
            later(*stage, kFloorChangeTime, [this, path, n] { step(path, n + 1); });
        else
            later(*stage, kOpenDelay, [this] { arrive(); });
    }

    void arrive() {
        _target.reset();
        if (_callingFloor == "2") {
            play("apartment-foyer-liftDing");
            checkCurrentSequence();
            // checkCurrentSequence() can return without open(), so _moving is cleared here to
            // allow calls again.
            _moving = false;
        } else {
            open();
        }
    }

    std::string _currentFloor = "B";
    std::string _callingFloor;
    std::vector<std::string> _sequence;
    bool _moving = false;
    bool _doorOpen = false;
    // Set only for a journey between floors, from call() to arrive(); onBuild() and onDestroy()
    // use it to settle an unfinished one.
    std::optional<std::string> _target;
    // A prop of the current landing, not owned; dropped on build and destroy so it isn't used on
    // another one.
    Prop* _litArrow = nullptr;
};

}  // namespace

KIVO_ROOM_SCRIPT(Lift, "game.scripts.lift")
