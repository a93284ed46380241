#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/group.h"
#include "engine/json.h"

namespace ui {
class Button;
}

// Stand-in for one flyer (a draggable close-up) until the flyers are built.
class Flyer {
  public:
    explicit Flyer(std::string_view name) : _name(name) {}
    virtual ~Flyer() = default;

    virtual bool input(const Json& /*event*/) { return false; }
    void markAsPrimary(bool primary) { _primary = primary; }
    bool isPrimary() const { return _primary; }
    const std::string& name() const { return _name; }
    virtual engine::display::GroupPtr getVisual() const { return nullptr; }
    virtual void scale(double /*x*/, std::optional<double> /*y*/ = std::nullopt) {}

    std::shared_ptr<ui::Button> _deleteButton;

  private:
    std::string _name;
    bool _primary = false;
};
