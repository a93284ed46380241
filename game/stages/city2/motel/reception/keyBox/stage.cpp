/*
 * Runs a sliding lock: sliders move vertically, snap to the nearest slot when dropped, and open
 * the box once each rests in its required slot. Slot numbers are kept in flags, one per slider,
 * and these flags rather than the drawn positions decide whether the puzzle is solved. onBuild
 * restores or draws the starting slots; after that a drop stores the new slot first and then
 * checks the whole sequence.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kKeyBox = "city2-motel-reception-keyBox";

// The key box behind the desk: three sliders, each to rest in its own slot.
class KeyBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception-desk"));
        const auto& screen = engine::display::Display::current();
        _centre = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY()).y;
        const Json minY = stage->getData("sliderMinY");
        const Json maxY = stage->getData("sliderMaxY");
        // The limits are offsets from the layer y of the content centre. With a centre of 300 and
        // the defaults, sliders travel between 220 and 380.
        _minY = _centre + (minY.is_number() ? minY.get<double>() : -80);
        _maxY = _centre + (maxY.is_number() ? maxY.get<double>() : 80);
        // std::clamp in onPropTouch is undefined when its lower bound exceeds the upper one, so
        // reversed data is put in order here.
        if (_minY > _maxY) std::swap(_minY, _maxY);
        _required = rooms::intList(stage->getData("requiredSequence"));
        _sliders = stage->getProps("slider");
        _slots = stage->getProps("slot");
        const auto slots = static_cast<std::int64_t>(_slots.size());
        for (Prop* slider : _sliders) {
            Json slot = stage->getFlag(flagOf(*slider), kKeyBox);
            // A missing or out-of-range slot is drawn at random and stored, so the same start
            // returns on the next visit. Draws are independent, so two sliders may share a slot.
            // Without slots the slider stays where it is.
            if (!slot.is_number_integer() || slot.get<std::int64_t>() < 1 ||
                slot.get<std::int64_t>() > slots) {
                if (slots == 0) continue;
                slot = Pockle.Random.inRange(1, slots);
                stage->setFlag(flagOf(*slider), slot, kKeyBox);
            }
            if (auto v = slider->getVisual()) v->y = _slots[slot.get<std::size_t>() - 1]->getY();
        }
        rooms::arrivalSound("motel-keyBoxClose", {"city2-motel-reception-keyBox-open"});
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (prop.getID() != "slider" || _completed) return;
        auto visual = prop.getVisual();
        if (!visual) return;
        const auto drag = rooms::dragPhase(*stage, prop, touch);
        if (drag == rooms::Drag::Move) {
            const double y = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0)).y;
            visual->y = std::clamp(y, _minY, _maxY);
        } else if (drag == rooms::Drag::Drop) {
            drop(prop);
            checkSequence();
        }
    }

    // The slot nearest the slider, the earlier one on a tie (1-based; 0 without slots).
    std::size_t getNerestSlot(const Prop& slider) const {
        std::size_t best = 0;
        double bestDistance = 0;
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            const double d = std::hypot(_slots[i]->getX() - slider.getX(), _slots[i]->getY() - slider.getY());
            // Zero in best means no slot has been measured yet. Distances of 30, 10 and 10 make
            // best 1, then 2, and the strict comparison leaves it at 2.
            if (best == 0 || d < bestDistance) {
                best = i + 1;
                bestDistance = d;
            }
        }
        return best;
    }

  private:
    static std::string flagOf(const Prop& slider) {
        return "slider" + std::to_string(rooms::indexOf(slider)) + "Slot";
    }

    void drop(Prop& slider) {
        const std::size_t nearest = getNerestSlot(slider);
        if (nearest == 0) return;
        Prop& slot = *_slots[nearest - 1];
        // Stored before the slide begins, because checkSequence runs right after drop and must
        // read the new slot, not wait for the movement. onBuild uses this number as a 1-based
        // position in _slots, so slot indexes must follow the order of that list.
        stage->setFlag(flagOf(slider), rooms::indexOf(slot), kKeyBox);
        engine::TransitionParams params;
        params.time = 100;
        params.values = {{"y", slot.getY()}};
        params.onComplete = [] { rooms::play("motel-keyBoxSlider"); };
        const std::string name = "slider" + std::to_string(rooms::indexOf(slider));
        // The name is per slider, so dropping one again within 100 ms replaces its own slide and
        // leaves the others running.
        stage->cancelTransition(name);
        stage->newTransition(slider.getVisual(), params, "to", name);
    }

    // Entry n - 1 of _required is the slot for slider n: with 3, 1, 2, slider 1 must rest in slot
    // 3, slider 2 in slot 1 and slider 3 in slot 2. An empty list, or a slider index without an
    // entry, leaves the box locked.
    void checkSequence() {
        if (_required.empty()) return;
        for (Prop* slider : _sliders) {
            const int n = rooms::indexOf(*slider);
            if (n < 1 || static_cast<std::size_t>(n) > _required.size()) return;
            const Json slot = stage->getFlag(flagOf(*slider), kKeyBox);
            if (!slot.is_number() || slot.get<int>() != _required[n - 1]) return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        _completed = true;
        rooms::solve(*stage, kKeyBox, "boxUnlocked", "", std::string("city2-motel-reception-keyBox-open"),
                     "");
    }

    std::vector<Prop*> _sliders;
    std::vector<Prop*> _slots;
    std::vector<int> _required;
    double _centre = 0;
    double _minY = -80;
    double _maxY = 80;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(KeyBox, "game.stages.city2.motel.reception.keyBox.stage")
