/*
 * Declares a shape whose box, outline and hit test all come from one radius and the inherited
 * anchor.
 */
#pragma once

#include "engine/display/shape.h"

namespace engine::display {

class Circle : public ShapeObject {
  public:
    explicit Circle(double radius);

    double radius() const { return _radius; }
    void setRadius(double r);
    bool localContains(double lx, double ly) const override;

  protected:
    Bounds fillBounds() const override;
    void buildOutline(std::vector<Point>& outline, bool& closed) const override;
    void collectPropertyNames(std::vector<std::string>& out) const override;
    Json getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Json& value) override;

  private:
    // Never negative, since the constructor and setRadius both clamp it at 0.
    double _radius;
};

}  // namespace engine::display
