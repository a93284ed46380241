#pragma once

#include "engine/display/group.h"

namespace engine::display {

// A group that shows its children only inside its own rectangle (width by height around its
// anchor point). It can carry a mask like any object.
class Container : public Group {
  public:
    Container(double width, double height) : _width(width), _height(height) {}

    double width() const { return _width; }
    double height() const { return _height; }
    void setSize(double w, double h) {
        _width = w;
        _height = h;
    }

    Bounds localBounds() const override;
    Bounds contentBounds() const override;
    bool localContains(double lx, double ly) const override;
    bool needsOffscreen() const override { return true; }
    Bounds offscreenBounds() const override;

  protected:
    void collectPropertyNames(std::vector<std::string>& out) const override;
    bool setProperty(std::string_view name, const Json& value) override;

  private:
    double _width;
    double _height;
};

}  // namespace engine::display
