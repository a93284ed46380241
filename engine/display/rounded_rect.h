#pragma once

#include "engine/display/rect.h"

namespace engine::display {

// A rectangle whose corners are quarter circles of cornerRadius (limited to half the shorter side).
class RoundedRect : public Rect {
  public:
    RoundedRect(double width, double height, double cornerRadius);

    double cornerRadius() const { return _radius; }
    void setCornerRadius(double r);

  protected:
    void buildOutline(std::vector<Point>& outline, bool& closed) const override;
    bool localContainsRounded(double lx, double ly) const;
    bool localContains(double lx, double ly) const override { return localContainsRounded(lx, ly); }
    void collectPropertyNames(std::vector<std::string>& out) const override;
    Json getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Json& value) override;

  private:
    double _radius;
};

}  // namespace engine::display
