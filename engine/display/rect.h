/*
 * Declares the plain rectangle that rounded rectangles, snapshots, sprites, streaming images and
 * text derive from; its size is private, so subclasses read it through width() and height() and
 * change it through setSize().
 */
#pragma once

#include "engine/display/shape.h"

namespace engine::display {

// A width-by-height rectangle around its anchor point.
class Rect : public ShapeObject {
  public:
    Rect(double width, double height);

    double width() const { return _width; }
    double height() const { return _height; }
    void setSize(double width, double height);

  protected:
    Bounds fillBounds() const override;
    void buildOutline(std::vector<Point>& outline, bool& closed) const override;
    bool setProperty(std::string_view name, const Json& value) override;

  private:
    double _width;
    double _height;
};

}  // namespace engine::display
