/*
 * Sorts markings by swapping the states of two crates; the crates themselves stay in place. The
 * first release selects a crate, a second on the same one drops the selection, and one on another
 * crate swaps, stores both and checks the order. Markings are stored under kCrates but the solved
 * flag under kContainer, and that flag ends all swapping.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/hangar/hangar/marks.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"

namespace {

using hangar_marks::kCrates;
constexpr const char* kContainer = "city2-hangar-hangar-yellowBox";

// The crate stack: markings swapped two at a time until they read in order, which opens the
// yellow container on the floor.
class Crates : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        _required = stage->getData("requiredStates");
        _crates = stage->getProps("crate");
        _markers = stage->getProps("over");
        hangar_marks::restoreCrates(*stage, _crates);
        stage->hideProps("over");
        // The resting place is the fixed centre for the shaking in onUpdate.
        if (Prop* front = stage->getProp("front")) _rest = {front->getX(), front->getY()};
    }

    void onUpdate(double) override {
        Prop* front = stage->getProp("front");
        // Moves the front on every fifth counted update. The counter comes last in the condition,
        // so updates without a visible part to move are not counted.
        if (!front || !front->getVisual() || ++_frames % 5 != 0) return;
        // The offset is added to the resting place, not to the present one, so the shaking stays
        // within 0.25 across and 0.5 along y instead of wandering off.
        front->getVisual()->x = _rest.first + 0.25 * static_cast<double>(Pockle.Random.inRange(-1, 1));
        front->getVisual()->y = _rest.second + 0.5 * static_cast<double>(Pockle.Random.inRange(-1, 1));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "crate") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "crate") return;
        rooms::releaseFocus(*stage);
        if (rooms::isSet(stage->getFlag("boxUnlocked", kContainer))) return;
        if (!_selected) {
            _selected = &prop;
            showMarker(prop, true);
        } else if (_selected == &prop) {
            showMarker(prop, false);
            _selected = nullptr;
        } else {
            Prop& other = *_selected;
            // Kept before the first setState overwrites it; without this copy both crates would
            // end up with the same marking.
            const Json mine = stateOf(prop);
            setState(prop, stateOf(other));
            setState(other, mine);
            // Both crates are stored on each swap, so an unfinished order is kept as well.
            store(prop);
            store(other);
            showMarker(other, false);
            _selected = nullptr;
            rooms::playVariant("hangar-crateMove", 2);
            if (checkStates()) onCorrectStates();
        }
    }

    bool checkStates() const {
        std::vector<Json> states;
        // The states are gathered in the order of _crates, so that list's order is the one the
        // required states are compared in.
        for (Prop* crate : _crates) states.push_back(stateOf(*crate));
        return rooms::everyPiece(states, _required);
    }

    void onCorrectStates() {
        rooms::solve(*stage, kContainer, "boxUnlocked", "boxJustUnlocked", std::string(kContainer), "");
    }

  private:
    static Json stateOf(const Prop& crate) {
        const auto* states = dynamic_cast<const States*>(&crate);
        // A prop that is not a States, or has no state yet, gives null, which setState ignores
        // because it accepts text alone.
        return states && states->getState() ? Json(*states->getState()) : Json();
    }
    static void setState(Prop& crate, const Json& state) {
        if (auto* states = dynamic_cast<States*>(&crate); states && state.is_string())
            states->setState(state.get<std::string>());
    }
    void store(const Prop& crate) {
        // The flag is named after the crate's own index, so it records which marking now sits at
        // that place.
        stage->setFlag(hangar_marks::crateFlag(rooms::indexOf(crate)), stateOf(crate), kCrates);
    }
    // The marker of crate n is the n-th "over" prop.
    void showMarker(const Prop& crate, bool on) {
        for (std::size_t i = 0; i < _crates.size() && i < _markers.size(); ++i) {
            // Matches by address to find the list position. With fewer markers than crates, the
            // surplus crates can still be selected but show no marker.
            if (_crates[i] != &crate) continue;
            on ? _markers[i]->show() : _markers[i]->hide();
        }
    }

    Json _required;
    std::vector<Prop*> _crates;
    std::vector<Prop*> _markers;
    // Null means that no crate is selected; otherwise it points to a prop that this script does
    // not own.
    Prop* _selected = nullptr;
    std::pair<double, double> _rest{0, 0};
    long _frames = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(Crates, "game.stages.city2.hangar.hangar.crates.stage")
