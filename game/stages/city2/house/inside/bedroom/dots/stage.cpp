/*
 * Lets the player lay the cross plate on a field of dots and drag it about, showing the "reading"
 * prop only while the plate lies close enough to it. The plate arrives through onItemUse and moves
 * through onPropTouch; both clamp its position with constrainPosition() and finish with
 * showReading(). The flags "platePlaced" and "platePosition" let onBuild restore the plate on a
 * later visit.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// The field of dots, read through the cross plate dragged over it.
class Dots : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside-bedroom"));
        _plate = stage->getProp("plate");
        if (!rooms::isSet(stage->getFlag("platePlaced"))) stage->hideProp("plate");
        // The saved position is used only if both x and y are numbers; otherwise the plate stays
        // where the stage put it.
        const Json at = stage->getFlag("platePosition");
        if (_plate && _plate->getVisual() && at.is_object() && at.value("x", Json()).is_number() &&
            at.value("y", Json()).is_number()) {
            _plate->getVisual()->x = at["x"].get<double>();
            _plate->getVisual()->y = at["y"].get<double>();
        }
        showReading();
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (&prop != _plate || !_plate->getVisual()) return;
        const std::string phase = touch.value("phase", "");
        // Touches come in content coordinates while the plate sits in the layer, so the point is
        // converted before the two are mixed.
        const auto pointer = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
        auto& visual = *_plate->getVisual();
        if (phase == "justPressed") {
            _held = true;
            rooms::holdFocus(*stage, prop);
            // The drag is relative, so the plate does not jump to the pointer. With the plate at
            // 80 and the press at 100, a pointer at 130 puts the plate at 110, before clamping.
            _from = {visual.x, visual.y};
            _pointer = {pointer.x, pointer.y};
            return;
        }
        // Moves and releases count only after a press that began on the plate.
        if (!_held) return;
        if (phase == "justReleased") {
            _held = false;
            rooms::releaseFocus(*stage);
            return;
        }
        const auto [x, y] = constrainPosition(_from.first + pointer.x - _pointer.first,
                                              _from.second + pointer.y - _pointer.second, visual);
        visual.x = x;
        visual.y = y;
        // Saved on every move, so the release has nothing left to store.
        stage->setFlag("platePosition", Json{{"x", x}, {"y", y}});
        showReading();
    }

    bool onItemUse(const std::string& item, Prop&, const Json& point) override {
        if (item != "crossPlate" || !_plate) return false;
        stage->showProp("plate");
        rooms::play("house-clink2");
        kivo->inventory->dropItem(item);
        stage->setFlag("platePlaced", true);
        if (auto visual = _plate->getVisual()) {
            const auto at = stage->contentToLayer(point.value("x", 0.0), point.value("y", 0.0));
            const auto [x, y] = constrainPosition(at.x, at.y, *visual);
            visual->x = x;
            visual->y = y;
        }
        showReading();
        return true;
    }

  private:
    // The dots read as figures only through the plate's window, laid over them.
    void showReading() {
        Prop* reading = stage->getProp("reading");
        if (!reading) return;
        // Tested first because the distance check below reads both visuals and relies on this to
        // rule out null.
        const bool laid = _plate && _plate->isVisible() && _plate->getVisual() && reading->getVisual();
        const bool over = laid &&
                          std::abs(_plate->getVisual()->x - reading->getVisual()->x) <= kReadingSlack &&
                          std::abs(_plate->getVisual()->y - reading->getVisual()->y) <= kReadingSlack;
        over ? reading->show() : reading->hide();
    }
    // Largest offset on each axis, taken separately: 25 off in both x and y still reads, 26 off in
    // one does not.
    static constexpr double kReadingSlack = 25;

    // Keeps the plate's whole extent inside the dots.
    std::pair<double, double> constrainPosition(double x, double y,
                                                const engine::display::DisplayObject& plate) const {
        const auto& screen = engine::display::Display::current();
        const auto centre = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY());
        const auto bounds = plate.contentBounds();
        // x and y are treated as the plate's centre, so half its size is kept free at each edge.
        // The field is not symmetric about the content centre: 237 left, 230 right, 147 up, 135
        // down. With centre.x at 0 and a plate 100 wide, x stays between -187 and 180.
        const double w = bounds.width(), h = bounds.height();
        if (x - w / 2 < centre.x - 237)
            x = centre.x - 237 + w / 2;
        else if (x + w / 2 > centre.x + 230)
            x = centre.x + 230 - w / 2;
        if (y - h / 2 < centre.y - 147)
            y = centre.y - 147 + h / 2;
        else if (y + h / 2 > centre.y + 135)
            y = centre.y + 135 - h / 2;
        return {x, y};
    }

    // Looked up once in onBuild and tested for null before use.
    Prop* _plate = nullptr;
    bool _held = false;
    std::pair<double, double> _from{0, 0};
    std::pair<double, double> _pointer{0, 0};
};

}  // namespace

KIVO_ROOM_SCRIPT(Dots, "game.stages.city2.house.inside.bedroom.dots.stage")
