#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

namespace ui {

struct ScrollBarParams {
    Json id;
    engine::display::Group* parent = nullptr;
    double width = 0;
    double height = 0;
    // Given {value}.
    std::function<void(const Json&)> onMove;
    Json properties = Json::object();
};

// A vertical scroll bar: dragging it sets a value from 0 at the top to -1 at the bottom (above
// the top gives a positive value), and its slider follows the value's size every frame.
class ScrollBar : public engine::display::Group {
  public:
    static std::shared_ptr<ScrollBar> create(ScrollBarParams params);
    ~ScrollBar() override;

    void highlight() { _highlighted = true; }
    void unhighlight() { _highlighted = false; }
    bool isHighlighted() const { return _highlighted; }
    void disable();
    void enable() { _disabled = false; }
    bool isDisabled() const { return _disabled; }
    bool input(const Json& event);
    // The display object's named properties stay reachable beside the bar's value.
    using engine::display::Group::get;
    using engine::display::Group::set;
    void set(double value) { _value = value; }
    std::optional<double> get() const { return _value; }
    // Stops the per-frame update; call before removing the bar.
    void destroy();
    void update();

    const Json& id() const { return _id; }
    const std::shared_ptr<engine::display::Rect>& back() const { return _back; }
    const std::shared_ptr<engine::display::Rect>& slider() const { return _slider; }
    bool isFocus = false;

  private:
    Json _id;
    std::function<void(const Json&)> _onMove;
    std::shared_ptr<engine::display::Rect> _back;
    std::shared_ptr<engine::display::Rect> _slider;
    std::optional<double> _value;
    engine::ListenerId _frameListener = 0;
    double _pressY = 0;
    double _startY = 0;
    double _speed = 0;
    bool _highlighted = false;
    bool _disabled = false;
};

}  // namespace ui
