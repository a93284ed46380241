/*
 * Turns rings by drag or by tap and opens the hatch when all of them stand at their required
 * angles. onPropTouch follows the gesture: a drag rotates the visual directly and its release
 * snaps it through lock, while a tap starts turn, whose transition calls lock when it completes.
 * lock saves the angle in a flag that onBuild reads back, and both paths go on to checkRotations.
 * Discs arrive through onItemUse, and the flags it sets decide in updateVisuals which rings are
 * seen.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

constexpr const char* kLock = "city2-hangar-lowerRoom-circlePuzzle";

// Concentric rings, each shown once its disc is in; every ring at its angle opens the hatch on
// the plane's keys.
class CirclePuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-lowerRoom"));
        _rings = stage->getProps("ring");
        _pois = stage->getProps("poi");
        const Json slots = stage->getData("slotCount");
        _slotCount = slots.is_number() && slots.get<int>() > 0 ? slots.get<int>() : 8;
        // Eight slots give rests at 0, 45, 90 and so on up to 315. The exact comparison in
        // checkRotations can work because lock leaves a ring on one of these values.
        for (int k = 1; k <= _slotCount; ++k) _rests.push_back(360.0 / _slotCount * (k - 1));
        _required = rooms::listOf(stage->getData("requiredRotations"));
        // One entry per ring, in the same order, so the ring number found in onPropTouch also
        // picks its marks.
        _marks.assign(_rings.size(), Marks{});
        for (std::size_t i = 0; i < _rings.size(); ++i) setRotation(i, stored(i));
        updateVisuals();
        stage->hideProp("hatch");
        stage->hideProp("keys");
        stage->hideProp("map");
        if (unlocked()) {
            stage->showProp("hatch");
            rooms::arrivalSound(rooms::sounds::hatchOpen, {"city2-hangar-lowerRoom"});
            rooms::itemProp(*stage, "keys", "keys", true);
        }
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item.find("disc") == std::string::npos) return false;
        // An item called disc2 sets disc2Placed, the flag updateVisuals looks up for index 2, so
        // it must be set before that call.
        stage->setFlag(item + "Placed", true, kLock);
        rooms::useUp(item);
        updateVisuals();
        rooms::playVariant("house-clink", 10);
        return true;
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        const std::size_t n = numberOf(prop);
        if (n == 0 || unlocked()) return;
        const std::size_t i = n - 1;
        Marks& mark = _marks[i];
        // A disc carried over a ring is being put in, not turning it.
        if (!mark.held && kivo->inventory && kivo->inventory->getCurrentlySelectedItemID()) return;
        const std::string phase = touch.value("phase", "");
        const double a = angleTo(prop, touch);
        const double rotation = rotationOf(i);
        if (phase == "justPressed") {
            if (mark.turning) return;
            mark.held = true;
            // The offset keeps the grip where the ring was taken: pressing at 100 on a ring at 45
            // stores 55, and moving to 130 then gives 130 - 55 = 75, with no jump to the pointer.
            _offset = a - rotation;
            _start = rotation;
            rooms::holdFocus(*stage, prop);
        } else if (phase == "pressed") {
            if (!mark.held) return;
            double r = a - _offset;
            // The mark stays set for the rest of the gesture, so a ring brought back to its
            // starting angle still counts as dragged and is not turned as by a tap.
            if (r != _start) mark.dragged = true;
            // Going below 0 or above 360 takes one correction: 370 becomes 10 and -20 becomes 340.
            if (r > 360) r -= 360;
            if (r < 0) r += 360;
            setRotation(i, r);
        } else if (mark.held) {
            // Whatever phase is neither justPressed nor pressed ends the hold, whatever its name.
            rooms::releaseFocus(*stage);
            mark.held = false;
            // turn sets turning at once, so after a tap the next line leaves the lock to the
            // transition's completion; after a drag the ring is locked right here.
            if (!mark.dragged && !mark.turning) turn(i);
            if (!mark.turning) lock(i);
            checkRotations();
            stage->performWithDelay(10, [this, i](const Json&) { _marks[i].dragged = false; });
        }
    }

    void updateVisuals() {
        for (Prop* ring : _rings) {
            const int index = rooms::indexOf(*ring);
            const bool placed =
                rooms::isSet(stage->getFlag("disc" + std::to_string(index) + "Placed", kLock));
            // Hiding comes first, so a ring and its poi props stay hidden unless the disc with
            // their index has been placed. Rings that share an index appear together.
            ring->hide();
            for (Prop* poi : _pois)
                if (rooms::indexOf(*poi) == index) poi->hide();
            if (!placed) continue;
            ring->show();
            for (Prop* poi : _pois)
                if (rooms::indexOf(*poi) == index) poi->show();
        }
    }

    // Snaps to the nearest rest angle round the circle (360 is 0); a tie takes the lower one.
    void lock(std::size_t i) {
        rooms::playVariant("house-clink", 10);
        const double r = rotationOf(i);
        double best = _rests.empty() ? 0 : _rests.front();
        double bestDistance = 361;
        for (double rest : _rests) {
            // Measures the shorter way round the circle. At 350, rest 315 is 35 away; rest 0 gives
            // a remainder of 350, and the smaller of 350 and 10 is 10, so the ring goes to 0.
            const double d = std::fabs(std::fmod(r - rest + 720, 360.0));
            const double distance = std::min(d, 360 - d);
            if (distance < bestDistance) {
                best = rest;
                bestDistance = distance;
            }
        }
        setRotation(i, best);
        stage->setFlag(flagName(i), best, kLock);
    }

    bool checkRotations() {
        // Too few required angles count as unsolved, which also keeps the loop below inside the
        // list.
        if (_required.size() < _rings.size()) return false;
        for (std::size_t i = 0; i < _rings.size(); ++i)
            if (!_required[i].is_number() || rotationOf(i) != _required[i].get<double>()) return false;
        onCorrectRotations();
        return true;
    }

    void onCorrectRotations() { rooms::revealInPlace(*stage, kLock, "hatchUnlocked", {"hatch", "keys"}); }

  private:
    struct Marks {
        bool held = false;
        bool dragged = false;
        bool turning = false;
    };

    bool unlocked() const { return rooms::isSet(stage->getFlag("hatchUnlocked", kLock)); }
    // Counts from 1 and returns 0 for a prop that is not one of the rings, so callers subtract 1
    // before indexing.
    std::size_t numberOf(const Prop& prop) const {
        for (std::size_t i = 0; i < _rings.size(); ++i)
            if (_rings[i] == &prop) return i + 1;
        return 0;
    }
    // Joins the index and the optional size: index 2 with size 3 gives ring23Rotation, and without
    // a size ring2Rotation. Saved angles are found by this name, so a changed format would lose
    // them.
    std::string flagName(std::size_t i) const {
        const Prop& ring = *_rings[i];
        const Json size = rooms::field(ring, "size");
        const std::string sizeText = size.is_number()   ? std::to_string(size.get<int>())
                                     : size.is_string() ? size.get<std::string>()
                                                        : "";
        return "ring" + std::to_string(rooms::indexOf(ring)) + sizeText + "Rotation";
    }
    double stored(std::size_t i) const {
        const Json value = stage->getFlag(flagName(i), kLock);
        return value.is_number() ? value.get<double>() : 0;
    }
    double rotationOf(std::size_t i) const {
        auto visual = _rings[i]->getVisual();
        return visual ? visual->rotation : 0;
    }
    void setRotation(std::size_t i, double r) {
        if (auto visual = _rings[i]->getVisual()) visual->rotation = r;
    }
    double angleTo(const Prop& ring, const Json& touch) const {
        const auto visual = ring.getVisual();
        if (!visual) return 0;
        const auto pointer = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
        const auto angle =
            pockle::MathsLibrary::angleBetweenVectors(pockle::MathsLibrary::Point{visual->x, visual->y},
                                                      pockle::MathsLibrary::Point{pointer.x, pointer.y});
        // A missing angle counts as 0, and the loops bring the result into the range from 0 up to
        // but not including 360.
        double a = angle.value_or(0);
        while (a < 0) a += 360;
        while (a >= 360) a -= 360;
        return a;
    }

    void turn(std::size_t i) {
        _marks[i].turning = true;
        // Starts from the saved angle rather than the drawn one. With eight slots a ring at 315
        // heads for 360, which keeps it moving forwards instead of back to 0; completion then
        // resets it to 0, the rest angle that stands for both.
        const double target = stored(i) + 360.0 / _slotCount;
        engine::TransitionParams params;
        params.time = 250;
        params.values = {{"rotation", target}};
        params.onComplete = [this, i, target] {
            _marks[i].turning = false;
            if (target == 360) setRotation(i, 0);
            lock(i);
            checkRotations();
        };
        stage->newTransition(_rings[i]->getVisual(), params);
    }

    std::vector<Prop*> _rings;
    std::vector<Prop*> _pois;
    std::vector<double> _rests;
    std::vector<Json> _required;
    std::vector<Marks> _marks;
    int _slotCount = 8;
    double _offset = 0;
    double _start = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(CirclePuzzle, "game.stages.city2.hangar.lowerRoom.circlePuzzle.stage")
