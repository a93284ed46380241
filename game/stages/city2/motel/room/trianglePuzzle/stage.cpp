/*
 * Toggles numbered lights and opens the box when their pattern matches the required one. The
 * pattern is held in _current and copied to a flag on each toggle, so a half-finished attempt is
 * there when the view is built again. A toggle changes the pattern at once, but the check waits
 * for the light's fade to end. After a match, _completed turns further presses away.
 */
#include "kivo/stage/stage.h"

#include <set>
#include <vector>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/room/box_opening.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kBox = "city2-motel-room-trianglePuzzle";

// A triangle of lights, each toggling only itself; the right pattern opens the box.
class TrianglePuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        _lights = stage->getProps("light");
        _required = rooms::listOf(stage->getData("requiredSequence"));
        _current = rooms::listOf(stage->getFlag("currentSequence", kBox));
        for (Prop* light : _lights) {
            const int i = rooms::indexOf(*light);
            if (i < 1) continue;
            // Lights can come in any order, so the list grows to fit the highest number met, with
            // false in the gaps: light 3 met first in an empty list makes three entries.
            if (_current.size() < static_cast<std::size_t>(i)) _current.resize(i, false);
            // A stored entry that is no boolean counts as off, so the comparison with the required
            // list works on plain true and false.
            if (!_current[i - 1].is_boolean()) _current[i - 1] = false;
            rooms::setAlpha(*light, _current[i - 1] == Json(true) ? 1 : 0.01);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "light" || _fading.count(&prop) || _completed) return;
        rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "light" || _fading.count(&prop) || _completed) return;
        const int i = rooms::indexOf(prop);
        if (i < 1 || static_cast<std::size_t>(i) > _current.size()) return;
        // Only this light is held back until its fade ends; others can be toggled meanwhile.
        _fading.insert(&prop);
        rooms::releaseFocus(*stage);
        const bool on = _current[i - 1] != Json(true);
        _current[i - 1] = on;
        rooms::play(on ? rooms::sounds::beep : "generic-buttonIn");
        stage->setFlag("currentSequence", Json(_current), kBox);
        engine::TransitionParams fade;
        fade.time = 250;
        fade.values = {{"alpha", on ? 1.0 : 0.01}};
        fade.onComplete = [this, light = &prop] {
            _fading.erase(light);
            checkCurrentSequence();
        };
        stage->newTransition(prop.getVisual(), fade);
    }

  private:
    // Judges the whole pattern as it is now, including lights still fading. A required list
    // shorter than _current never matches, as the extra light has nothing to be compared with.
    void checkCurrentSequence() {
        for (std::size_t i = 0; i < _current.size(); ++i)
            if (i >= _required.size() || _current[i] != _required[i]) return;
        // Two fades can end after the pattern is already right; the second must not open the box
        // again.
        if (!_completed) onCorrectSequence();
    }
    void onCorrectSequence() {
        _completed = true;
        // The Room script reads boxUnlocked under this same key to show the open box and choose
        // the view to enter.
        motel_room::openBox(*stage, kBox, "city2-motel-room-trianglePuzzle-open");
    }

    std::vector<Prop*> _lights;
    std::vector<Json> _required;
    std::vector<Json> _current;
    std::set<const Prop*> _fading;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(TrianglePuzzle, "game.stages.city2.motel.room.trianglePuzzle.stage")
