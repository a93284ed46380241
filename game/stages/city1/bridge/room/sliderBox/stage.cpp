/*
 * Lets the player drag sliders that snap to the nearest of a list of rest positions, and opens the
 * box when all of them match the code. onPropTouch() follows a drag from press to release, stores
 * the rest number the slider ends on and calls check(). Rests are numbered from 1 in the
 * sequences, while _positions is indexed from 0. The slider settings are not stored; only the
 * solved flag outlives the visit.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// Six sliders set to the code open the box. Every visit starts from the middle rest.
class SliderBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-bridge-room"));
        // The values are offsets from the screen centre and must run from lowest to highest, as
        // dragging is limited by the first and the last.
        for (const auto& entry : stage->getData("positions"))
            if (entry.is_number()) _positions.push_back(entry.get<double>());
        // One rest at the centre keeps front(), back() and the index below valid when the data has
        // no numbers.
        if (_positions.empty()) _positions = {0};
        _required = rooms::intList(stage->getData("requiredSequence"));
        const auto& screen = engine::display::Display::current();
        _centre = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY()).y;
        _sliders = stage->getProps("slider");
        // Rest 3 of five is index 2, the true middle; with only two positions the last one, rest
        // 2, is taken instead.
        const int middle = std::min<int>(3, static_cast<int>(_positions.size()));
        _sequence.assign(_sliders.size(), middle);
        for (Prop* slider : _sliders)
            if (auto v = slider->getVisual()) v->y = _centre + _positions[middle - 1];
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        const int i = indexOf(prop);
        // After the solution the sliders are locked, so the code cannot be changed during the half
        // second before the open box appears.
        if (i < 0 || _solved) return;
        auto visual = prop.getVisual();
        if (!visual) return;
        const std::string phase = touch.value("phase", "");
        const double y = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0)).y;
        if (phase == "justPressed") {
            rooms::holdFocus(*stage, prop);
            // Keeps the slider from jumping to the finger: grabbed at 210 while it stands at 200,
            // the offset is 10, and a touch at 250 puts it at 240.
            _offset = y - visual->y;
        } else if (phase == "pressed") {
            rooms::holdFocus(*stage, prop);
            visual->y = pockle::MathsLibrary::clamp(y - _offset, _centre + _positions.front(),
                                                    _centre + _positions.back());
        } else if (phase == "justReleased") {
            // Measured from the slider and not from the touch, so the limits of the drag still
            // apply when the finger ended beyond them.
            const std::size_t rest =
                Pockle.Utilities.findNearestValue(_positions, visual->y - _centre).value_or(1);
            engine::TransitionParams params;
            params.time = 100;
            params.values = {{"y", _centre + _positions[rest - 1]}};
            stage->newTransition(visual, params);
            // Stored at once, so check() does not depend on the 100 ms slide to the rest.
            _sequence[i] = static_cast<int>(rest);
            kivo->audio->play("motel-keyBoxClick");
            rooms::releaseFocus(*stage);
            check();
        }
    }

  private:
    int indexOf(const Prop& prop) const {
        for (std::size_t i = 0; i < _sliders.size(); ++i)
            if (_sliders[i] == &prop) return static_cast<int>(i);
        return -1;
    }

    void check() {
        // The comparison covers length as well, so the code needs exactly one number for each
        // slider.
        if (_sequence != _required) return;
        _solved = true;
        // The starting room reads this flag to show the box open and to lead straight to the
        // opened view.
        stage->setFlag("boxUnlocked", true);
        stage->performWithDelay(500, [](const Json&) {
            kivo->audio->play("generic-metalSqueak1");
            kivo->theatre->changeStage("city1-bridge-room-sliderBox-open");
        });
    }

    std::vector<double> _positions;
    std::vector<int> _required;
    std::vector<int> _sequence;
    std::vector<Prop*> _sliders;
    double _centre = 0;
    double _offset = 0;
    bool _solved = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(SliderBox, "game.stages.city1.bridge.room.sliderBox.stage")
