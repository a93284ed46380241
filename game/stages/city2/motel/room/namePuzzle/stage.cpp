/*
 * Runs a puzzle in which each spinner points at another guest's spinner and a release steps it to
 * the next guest. The targets are kept as flags named after the spinner's own guest, so they are
 * restored when the view is built, and the check reads those flags rather than the rotations on
 * screen. A step goes from spinDial to pointToName, which stores the target and starts the turn;
 * the end of the turn shows the target's name briefly and compares the pairs. Once they match,
 * _completed stops further steps and the box is opened.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/room/box_opening.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The Room script looks up this box's state under the same key, so the two strings must stay
// equal.
const char* const kBox = "city2-motel-room-namePuzzle";

// One spinner per guest, each pointing at another guest; the right pairs open the box.
class NamePuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        for (const Json& name : rooms::listOf(stage->getData("names")))
            if (name.is_string()) _names.push_back(name.get<std::string>());
        for (Prop* name : stage->getProps("name")) rooms::setAlpha(*name, 0.01);
        for (Prop* spinner : stage->getProps("spinner")) {
            const std::string own = personOf(*spinner);
            const Json stored = stage->getFlag(own + "PointingTo", kBox);
            std::string target = stored.is_string() ? stored.get<std::string>() : std::string();
            // A stored target equal to the spinner's own guest counts as missing and is drawn
            // again.
            if (target.empty() || target == own) {
                // Drawn among the others only: a list with no one else would never give one.
                std::vector<std::string> others;
                for (const auto& name : _names)
                    if (name != own) others.push_back(name);
                if (others.empty()) {
                    std::printf("Name puzzle: no other guest for %s to point at\n", own.c_str());
                    continue;
                }
                // The draw runs from 1 to the list size and is shifted down by one: with three
                // others, a draw of 3 picks index 2.
                target = others[static_cast<std::size_t>(
                    Pockle.Random.inRange(1, static_cast<std::int64_t>(others.size())) - 1)];
            }
            pointToName(*spinner, target, true);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "spinner") return;
        rooms::holdFocus(*stage, prop);
        for (Prop* name : stage->getProps("name"))
            if (personOf(*name) == personOf(prop)) rooms::setAlpha(*name, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "spinner") return;
        rooms::releaseFocus(*stage);
        for (Prop* name : stage->getProps("name")) rooms::setAlpha(*name, 0.01);
        spinDial(prop);
    }

  private:
    static std::string personOf(const Prop& prop) {
        const Json person = rooms::field(prop, "person");
        return person.is_string() ? person.get<std::string>() : std::string();
    }

    // Aims a spinner at the target guest's spinner and records the choice. If no spinner belongs
    // to the target, or either one lacks a visual, nothing is stored or moved. With atOnce the
    // rotation is set directly, with no sound and no check of the pairs, so building the view
    // cannot open the box.
    void pointToName(Prop& spinner, const std::string& target, bool atOnce) {
        Prop* to = nullptr;
        for (Prop* other : stage->getProps("spinner"))
            if (personOf(*other) == target) to = other;
        if (!to || !spinner.getVisual() || !to->getVisual()) return;
        using Point = pockle::MathsLibrary::Point;
        const auto angle = pockle::MathsLibrary::angleBetweenVectors(Point{spinner.getX(), spinner.getY()},
                                                                     Point{to->getX(), to->getY()});
        // Rounded down to whole degrees; when no angle comes back, the spinner is turned to 0.
        const double degrees = std::floor(angle.value_or(0));
        // Stored before the turn ends, so a check set off by another spinner already counts this
        // new target.
        stage->setFlag(personOf(spinner) + "PointingTo", target, kBox);
        if (atOnce) {
            spinner.getVisual()->rotation = degrees;
            return;
        }
        // Holds back further steps of this spinner until onComplete; the others can still turn
        // meanwhile.
        _spinning.insert(&spinner);
        rooms::play("motel-tetrisBoxRotate");
        engine::TransitionParams turn;
        turn.time = 500;
        turn.values = {{"rotation", degrees}};
        turn.onComplete = [this, spinner = &spinner, target] {
            _spinning.erase(spinner);
            for (Prop* name : stage->getProps("name"))
                if (personOf(*name) == target) {
                    rooms::setAlpha(*name, 1);
                    rooms::play(rooms::sounds::beep);
                    stage->performWithDelay(250, [name](const Json&) { rooms::setAlpha(*name, 0.01); });
                    break;
                }
            checkCurrentSequence();
        };
        stage->newTransition(spinner.getVisual(), turn);
    }

    // Steps to the next guest in _names, wrapping at the end and skipping the spinner's own. With
    // names A, B, C and B's spinner on A, at is 0 and next is 1, which is B itself, so the step
    // goes on to 2, C.
    void spinDial(Prop& spinner) {
        if (_spinning.count(&spinner) || _completed || _names.empty()) return;
        const std::string own = personOf(spinner);
        const Json stored = stage->getFlag(own + "PointingTo", kBox);
        const std::string present = stored.is_string() ? stored.get<std::string>() : std::string();
        // A target not found in _names leaves at on the last place, so the step lands on the first
        // name.
        std::size_t at = _names.size() - 1;
        for (std::size_t i = 0; i < _names.size(); ++i)
            if (_names[i] == present) at = i;
        std::size_t next = (at + 1) % _names.size();
        if (_names[next] == own) next = (next + 1) % _names.size();
        // Still its own name after the skip, as when it is the only one listed, so there is nobody
        // to turn to.
        if (_names[next] == own) return;
        pointToName(spinner, _names[next], false);
    }

    void checkCurrentSequence() {
        const Json pairs = stage->getData("requiredPairs");
        if (!pairs.is_object()) return;
        for (Prop* spinner : stage->getProps("spinner")) {
            const std::string own = personOf(*spinner);
            if (stage->getFlag(own + "PointingTo", kBox) != pairs.value(own, Json())) return;
        }
        // Two spinners turning together can both end with the right pairs stored; only the first
        // to finish opens the box.
        if (!_completed) onCorrectSequence();
    }

    void onCorrectSequence() {
        _completed = true;
        motel_room::openBox(*stage, kBox, "city2-motel-room-namePuzzle-open");
    }

    std::vector<std::string> _names;
    std::set<const Prop*> _spinning;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(NamePuzzle, "game.stages.city2.motel.room.namePuzzle.stage")
