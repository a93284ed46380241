#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/group.h"
#include "engine/display/polygon.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "kivo/frontend/element.h"

namespace elements {

// A value between a left and a right arrow: a numeric range shown as a filled bar, a list of
// values shown as the value's text, or a list of colours shown as the coloured box.
class Slider : public Element {
  public:
    // id, x, y (the right arrow's centre), size (10), value, range, font, fontSize.
    static std::shared_ptr<Slider> newSlider(const Json& params, ElementListener listener = nullptr);
    Slider(const Json& params, ElementListener listener);

    void setScreen(Screen* screen) override;
    bool update(double dt) override;
    bool input(const Json& event) override;
    void refreshModeFilter() override;
    void destroy() override;

    // A numeric range clamps first (an unset value counts as 0).
    void setValue(Json value, bool silent = false);
    const Json& getValue() const { return _value; }
    std::optional<engine::display::Point> getPOIPosition(std::string_view id) const;
    // One step by "left" or "right", as the keyboard or controller navigation gives it.
    void manuallyPress(std::string_view direction);

    const std::shared_ptr<engine::display::Rect>& box() const { return _box; }
    const std::shared_ptr<engine::display::Rect>& fill() const { return _fill; }
    const std::shared_ptr<engine::display::Text>& valueText() const { return _text; }
    const std::shared_ptr<engine::display::Polygon>& leftArrow() const { return _left; }
    const std::shared_ptr<engine::display::Polygon>& rightArrow() const { return _right; }

  private:
    bool isNumeric() const;
    bool isColourList() const;
    // Counted from 1; 0 when the value matches no entry.
    int positionInList() const;
    Json plainValue(const Json& entry) const;
    void step(int direction);
    void colourBox();
    bool pointIn(const engine::display::DisplayObjectPtr& object, double x, double y) const;

    engine::display::GroupPtr _group;
    Json _range;
    Json _value;
    std::shared_ptr<engine::display::Polygon> _right, _left, _rightMark, _leftMark;
    std::shared_ptr<engine::display::Rect> _box, _fill;
    std::shared_ptr<engine::display::Text> _text;
    std::string _rightId, _leftId;
    bool _dragging = false;
    int _direction = 0;
    std::string _pressTimer;
};

}  // namespace elements
