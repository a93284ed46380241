#pragma once

#include <memory>
#include <optional>

#include "engine/display/group.h"
#include "kivo/frontend/element.h"

namespace elements {

// A vertical list moved by dragging, the mouse wheel (desktop) and the right thumbstick (console),
// gliding after a drag is let go. It only moves its group and never takes an event, so the
// controls in its rows get the same events from the screen after it.
class Scrollview : public Element {
  public:
    static std::shared_ptr<Scrollview> newScrollview(const Json& params = nullptr);
    Scrollview();

    void addRow(const engine::display::DisplayObjectPtr& row);
    // y limited to the scroll range.
    double clamp(double y) const;
    bool update(double dt) override;
    bool input(const Json& event) override;

    double getY() const { return _visual->y; }
    void setY(double y) { _visual->y = y; }
    std::optional<double> getSpeed() const { return _speed; }
    void setSpeed(std::optional<double> speed) { _speed = speed; }

    double yMin = 50;
    double yMax = 50;
    bool beingDragged = false;
    bool manuallyScrolling = false;

  private:
    engine::display::GroupPtr _group;
    double _slippyness = 0.35;
    double _friction = 0.1;
    std::optional<double> _speed;
    std::optional<double> _dragPointerY;
    std::optional<double> _dragGroupY;
};

}  // namespace elements
