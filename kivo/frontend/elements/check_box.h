#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "kivo/frontend/element.h"

namespace elements {

// A square box with a check inside; a release over it flips the value ("valueChanged", then
// "released").
class CheckBox : public Element {
  public:
    // id, index, x, y, size (10), checked.
    static std::shared_ptr<CheckBox> newCheckBox(const Json& params, ElementListener listener = nullptr);
    CheckBox(const Json& params, ElementListener listener);

    void setScreen(Screen* screen) override;
    bool update(double dt) override;
    bool input(const Json& event) override;

    void setValue(const Json& value);
    const Json& getValue() const { return _value; }
    void check() { setValue(true); }
    void uncheck() { setValue(false); }
    bool isChecked() const { return _value.is_boolean() && _value.get<bool>(); }
    // The box's centre in content coordinates for its own point-of-interest id.
    std::optional<engine::display::Point> getPOIPosition(std::string_view id) const;
    const std::string& pointOfInterestID() const { return _poiId; }
    const std::shared_ptr<engine::display::Rect>& box() const { return _box; }
    const std::shared_ptr<engine::display::Rect>& checkMark() const { return _check; }

  private:
    Json _index;
    Json _value;
    std::string _poiId;
    std::shared_ptr<engine::display::Rect> _box;
    std::shared_ptr<engine::display::Rect> _check;
};

}  // namespace elements
