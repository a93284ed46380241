/*
 * Turns the valves by click or drag and shuts off the steam once they have been turned in the
 * required order. A drag goes through onPropTouch(), which follows the pointer and snaps at the
 * end, while a plain click ends in turn(), which animates the valve to its next rest. Both report
 * to counted(), which keeps the running order and sets the flag that makes both handlers refuse
 * further turning. Angles are stored per valve in flags, so a rebuilt stage finds them again.
 * Valve numbers start at 1, so vector lookups use n - 1.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kRoom = "city1-bridge-room";

// Three valves whose turning order shuts off the starting room's steam; a drag counts once.
class Valves : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kRoom));
        const int slots =
            std::max(1, stage->getData("slotCount").is_number() ? stage->getData("slotCount").get<int>() : 6);
        // With 6 slots the rests are 0, 60, 120, 180, 240 and 300; the 360 added after them lets
        // an angle such as 350 snap forward instead of back to 300.
        for (int i = 1; i <= slots; ++i) _rests.push_back(360.0 / slots * (i - 1));
        _rests.push_back(360);
        _required = rooms::intList(stage->getData("requiredOrder"));
        _valves = stage->getProps("valve");
        _moved.assign(_valves.size(), false);
        for (std::size_t n = 1; n <= _valves.size(); ++n) {
            const Json stored = stage->getFlag(rotationFlag(n));
            // A valve without a stored angle starts at a random one, and lock() then stores the
            // rest it snaps to, so later builds reuse it.
            double rotation = stored.is_number() ? stored.get<double>()
                                                 : static_cast<double>(Pockle.Random.inRange(1, 360));
            if (rotation == 360) rotation = 0;
            setRotation(n, rotation);
            lock(n);
        }
        stage->setFlag("steamJustOff", false, kRoom);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::size_t n = numberOf(prop);
        if (n == 0) return;
        // If a drag completed the order, a release that follows it lands here and repeats the
        // success line while steamJustOff is still set.
        if (steamOff()) {
            kivo->messages->show(rooms::isSet(stage->getFlag("steamJustOff", kRoom))
                                     ? "|That did it! The valves are closed.|"
                                     : "|I think I'll just leave the valves closed now.|");
            return;
        }
        turn(n);
        rooms::playVariant("generic-metalSqueak", 4);
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        const std::size_t n = numberOf(prop);
        if (n == 0 || steamOff() || Pockle.Transition.get(transitionName(n))) return;
        const std::string phase = touch.value("phase", "");
        const auto visual = prop.getVisual();
        const auto pointer = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
        const auto angle =
            pockle::MathsLibrary::angleBetweenVectors(pockle::MathsLibrary::Point{visual->x, visual->y},
                                                      pockle::MathsLibrary::Point{pointer.x, pointer.y});
        if (phase == "justPressed") {
            rooms::holdFocus(*stage, prop);
            _held = n;
            // Keeps the valve from jumping to the pointer: pressed at 80 with the valve at 60, the
            // offset is 20, so a pointer at 110 gives 90. A pointer at 10 gives -10, which the
            // wrap below turns into 350.
            _offset = angle.value_or(0) - visual->rotation;
            _start = visual->rotation;
        } else if (phase == "pressed") {
            if (_held != n || !angle) return;
            double rotation = *angle - _offset;
            if (rotation > 360) rotation -= 360;
            if (rotation < 0) rotation += 360;
            setRotation(n, rotation);
            if (rotation != _start) _moved[n - 1] = true;
        } else if (!phase.empty()) {
            rooms::releaseFocus(*stage);
            if (_held != n) return;
            _held = 0;
            if (_moved[n - 1]) counted(n);
            lock(n);
            // turn() ignores a valve whose _moved entry is set, so clearing it 10 ms late keeps a
            // release that belongs to this drag from turning the valve once more.
            stage->performWithDelay(10, [this, n](const Json&) { _moved[n - 1] = false; });
        }
    }

    void onDestroy() override {
        // The completion callback captures this, so running transitions have to be cancelled
        // before the script goes away.
        for (std::size_t n = 1; n <= _valves.size(); ++n) Pockle.Transition.cancel(transitionName(n));
    }

  private:
    std::size_t numberOf(const Prop& prop) const {
        for (std::size_t i = 0; i < _valves.size(); ++i)
            if (_valves[i] == &prop) return i + 1;
        return 0;
    }
    std::string rotationFlag(std::size_t n) const { return "valve" + std::to_string(n) + "Rotation"; }
    std::string transitionName(std::size_t n) const { return "valve" + std::to_string(n); }
    bool steamOff() const { return rooms::isSet(stage->getFlag("steamOff", kRoom)); }
    double rotationOf(std::size_t n) const { return _valves[n - 1]->getVisual()->rotation; }
    void setRotation(std::size_t n, double r) {
        if (auto v = _valves[n - 1]->getVisual()) v->rotation = r;
    }
    std::size_t nearest(double rotation) const {
        std::vector<double> rests(_rests.begin(), _rests.end());
        // The library counts from 1.
        return Pockle.Utilities.findNearestValue(rests, rotation).value_or(1) - 1;
    }

    void lock(std::size_t n) {
        const double rest = _rests[nearest(rotationOf(n))];
        setRotation(n, rest);
        stage->setFlag(rotationFlag(n), rest);
    }

    void turn(std::size_t n) {
        if (Pockle.Transition.get(transitionName(n)) || _moved[n - 1]) return;
        // With 6 slots, a valve at 300 moves on to 360, which onComplete resets to 0. A valve
        // dragged to rest at 360 has index 6, wraps to 0 here and goes on to 60.
        const std::size_t next = (nearest(rotationOf(n)) + 1) % _rests.size();
        double target = _rests[next];
        if (next == 0) {
            // From 360 on to the next rest, by way of 0.
            setRotation(n, 0);
            target = _rests.size() > 1 ? _rests[1] : 0;
        }
        engine::TransitionParams params;
        params.time = 250;
        params.values = {{"rotation", target}};
        params.onComplete = [this, n] {
            // Frees the name; while a transition is found under it, touches and turns of this
            // valve are ignored.
            Pockle.Transition.cancel(transitionName(n));
            if (rotationOf(n) == 360) setRotation(n, 0);
            lock(n);
        };
        Pockle.Transition.to(_valves[n - 1]->getVisual(), params, transitionName(n));
        counted(n);
    }

    void counted(std::size_t n) {
        if (!rooms::slidingWindow(_order, static_cast<int>(n), _required)) return;
        kivo->messages->show("|That did it! The valves are closed.|");
        stage->setFlag("steamOff", true, kRoom);
        stage->setFlag("steamJustOff", true, kRoom);
        stage->performWithDelay(1000, [this](const Json&) { stage->setFlag("steamJustOff", false, kRoom); });
        kivo->audio->stop("generic-steamHissing");
        kivo->audio->play("generic-steamOff");
    }

    std::vector<double> _rests;
    std::vector<int> _required;
    std::vector<int> _order;
    std::vector<Prop*> _valves;
    std::vector<bool> _moved;
    std::size_t _held = 0;
    double _offset = 0;
    double _start = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(Valves, "game.stages.city1.bridge.room.valves.stage")
