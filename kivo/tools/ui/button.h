#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/json.h"

namespace ui {

class Button;

// Sibling buttons of which at most one is highlighted; a button joins its set when made.
using ButtonGroup = std::vector<std::weak_ptr<Button>>;

struct ButtonParams {
    Json id;
    engine::display::Group* parent = nullptr;
    double width = 0;
    double height = 0;
    // "" still makes an (empty) label; nothing makes none.
    std::optional<std::string> text;
    std::string font;
    double fontSize = 18;
    // Below kivo/assets/.
    std::optional<std::string> icon;
    std::shared_ptr<ButtonGroup> group;
    // Each given {id}.
    std::function<void(const Json&)> onPress;
    std::function<void(const Json&)> onRelease;
    // Display properties (x, y, alpha, isVisible, ...), applied when the group has them.
    Json properties = Json::object();
};

// A square button of the small kit in the shared button style (kivo/tools/ui/style.h), with an
// optional label and icon. The owner hands it pointer events; the button never listens for touches itself.
class Button : public engine::display::Group {
  public:
    static std::shared_ptr<Button> create(ButtonParams params);

    void highlight();
    void unhighlight();
    bool isHighlighted() const { return _highlighted; }
    void disable();
    void enable();
    bool isDisabled() const { return _disabled; }
    // {x, y, phase}: true when taken.
    bool input(const Json& event);
    void press();
    void release();
    void destroy() {}

    const Json& id() const { return _id; }
    const std::shared_ptr<engine::display::Rect>& back() const { return _back; }
    const std::shared_ptr<engine::display::Text>& label() const { return _label; }
    const std::shared_ptr<engine::display::Image>& icon() const { return _icon; }

    // Whether a press on the button still holds the pointer.
    bool isFocus = false;

  private:
    void restyle();

    Json _id;
    std::shared_ptr<ButtonGroup> _group;
    std::function<void(const Json&)> _onPress;
    std::function<void(const Json&)> _onRelease;
    std::shared_ptr<engine::display::Rect> _back;
    std::shared_ptr<engine::display::Text> _label;
    std::shared_ptr<engine::display::Image> _icon;
    bool _highlighted = false;
    bool _disabled = false;
};

// Applies every key of properties that the object has as a property with a set value.
void applyDisplayProperties(engine::display::DisplayObject& object, const Json& properties);

}  // namespace ui
