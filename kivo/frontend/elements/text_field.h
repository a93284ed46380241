#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/system/text_input.h"
#include "kivo/frontend/element.h"

namespace elements {

// One line of typed text. Typing goes into a native field; off phones and tablets that field
// stays hidden and the element draws a white box with the text in black. While selected the
// keyboard shortcuts are off, so typed letters do not also act as actions.
class TextField : public Element {
  public:
    // x, y, width, height, maxCharacters.
    static std::shared_ptr<TextField> newTextField(const Json& params);
    explicit TextField(const Json& params);
    ~TextField() override;

    void select();
    void deselect();
    bool isSelected() const { return _selected; }
    bool input(const Json& event) override;
    bool update(double dt) override;
    void destroy() override;

    engine::system::TextInput& nativeField() { return *_field; }
    const std::shared_ptr<engine::display::Rect>& box() const { return _box; }
    const std::shared_ptr<engine::display::Text>& drawnText() const { return _drawn; }

    // The text typed so far.
    std::string text;
    std::optional<std::string> align;
    std::optional<std::string> autocorrectionType;

  private:
    void raise();
    void lower();

    Json _params;
    std::shared_ptr<engine::display::Rect> _box;
    std::shared_ptr<engine::display::Text> _drawn;
    std::unique_ptr<engine::system::TextInput> _field;
    bool _selected = false;
};

}  // namespace elements
