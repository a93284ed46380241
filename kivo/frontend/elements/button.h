#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/rounded_rect.h"
#include "kivo/frontend/element.h"
#include "kivo/frontend/elements/label.h"

namespace elements {

// A text button. Its hidden back rectangle is the hit area; while highlighted a plate in the
// primary colour lights behind the label (on a popup the plate shows unlit too, in the shared
// button style). Reports "pressed" and, when the release comes while it has focus, "released".
class Button : public Element {
  public:
    // id, x, y, label {text, font, fontSize, align, width, height, xBuffer, yBuffer, xOffset, yOffset}.
    static std::shared_ptr<Button> newButton(const Json& params, ElementListener listener = nullptr);
    Button(const Json& params, ElementListener listener);

    void setScreen(Screen* screen) override;
    bool update(double dt) override;
    bool input(const Json& event) override;

    void press();
    void release();
    bool isPressed() const { return _pressed; }
    // Empty text for none.
    void setText(std::optional<std::string_view> text);
    std::optional<int> getTabIndex() const { return tabIndex; }
    const std::shared_ptr<Label>& label() const { return _label; }
    const std::shared_ptr<engine::display::Rect>& back() const { return _back; }
    const std::shared_ptr<engine::display::RoundedRect>& plate() const { return _plate; }

  private:
    void paint();

    engine::display::GroupPtr _group;
    std::shared_ptr<engine::display::Rect> _back;
    std::shared_ptr<engine::display::RoundedRect> _plate;
    std::shared_ptr<Label> _label;
    Json _colours;
    bool _pressed = false;
};

}  // namespace elements
