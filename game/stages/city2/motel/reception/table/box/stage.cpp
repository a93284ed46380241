/*
 * Runs a lock of spinners that is solved when each stored angle equals its entry in the required
 * sequence. A press holds the focus and the release starts a quarter turn; when the turn ends, the
 * angle is stored in a flag and the sequence is checked. Angles persist between visits, while
 * _turning and _completed only guard input during this one.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kBox = "city2-motel-reception-table-box";

// The box on the table, locked by spinners that turn a quarter at a time.
class SpinnerBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception-table"));
        _spinners = stage->getProps("spinner");
        for (std::size_t n = 1; n <= _spinners.size(); ++n) {
            Json angle = stage->getFlag(flagOf(n), kBox);
            // An angle that isn't one of the four quarter positions is replaced by a random one
            // and stored, so the spinner looks the same on the next visit.
            if (!quarter(angle)) {
                angle = 90 * Pockle.Random.inRange(0, 3);
                stage->setFlag(flagOf(n), angle, kBox);
            }
            if (auto v = _spinners[n - 1]->getVisual()) v->rotation = angle.get<double>();
        }
        _required = rooms::intList(stage->getData("requiredSequence"));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "spinner") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "spinner") return;
        // Focus is given back before the early return below, so a release during a turn or after
        // solving can't leave it held.
        rooms::releaseFocus(*stage);
        if (_completed || _turning.count(&prop)) return;
        rotateSpinner(prop);
    }

  private:
    static std::string flagOf(std::size_t n) { return "spinner" + std::to_string(n) + "Rotation"; }
    static bool quarter(const Json& angle) {
        if (!angle.is_number()) return false;
        const double a = angle.get<double>();
        return a == 0 || a == 90 || a == 180 || a == 270;
    }

    void rotateSpinner(Prop& spinner) {
        auto visual = spinner.getVisual();
        if (!visual) return;
        // Marked until the turn ends. A second turn begun halfway, at 45 degrees, would aim for
        // 135 and leave the spinner off its quarter positions.
        _turning.insert(&spinner);
        Prop* self = &spinner;
        engine::TransitionParams params;
        params.time = 250;
        params.easing = "inOutQuad";
        params.values = {{"rotation", visual->rotation + 90}};
        params.onComplete = [this, self] {
            _turning.erase(self);
            auto v = self->getVisual();
            if (!v) return;
            // Rounding removes fractions left by the transition, and the remainder wraps a full
            // turn: 270 + 90 = 360 becomes 0. A stored 360 would fail both quarter on the next
            // build and a required 0.
            const long angle = std::lround(v->rotation) % 360;
            v->rotation = static_cast<double>(angle);
            // The flag is named by the prop's index here but by list position in onBuild, so the
            // two numberings must agree.
            stage->setFlag("spinner" + std::to_string(rooms::indexOf(*self)) + "Rotation", angle, kBox);
            rooms::play("motel-tetrisBoxRotate");
            checkSequence();
        };
        stage->newTransition(visual, params);
    }

    // Compares flags, not drawn rotations, so a spinner still turning counts with the angle it
    // last rested at. Its own completion runs the check again.
    void checkSequence() {
        if (_completed || _required.empty()) return;
        for (std::size_t n = 1; n <= _required.size(); ++n) {
            const Json angle = stage->getFlag(flagOf(n), kBox);
            if (!angle.is_number() || angle.get<double>() != _required[n - 1]) return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        _completed = true;
        rooms::solve(*stage, kBox, "boxUnlocked", "boxJustUnlocked",
                     std::string("city2-motel-reception-table"), "");
    }

    std::vector<Prop*> _spinners;
    std::vector<int> _required;
    std::set<Prop*> _turning;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(SpinnerBox, "game.stages.city2.motel.reception.table.box.stage")
