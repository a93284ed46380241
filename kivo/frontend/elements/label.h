#pragma once

#include <memory>
#include <string_view>

#include "engine/display/text.h"
#include "kivo/frontend/element.h"

namespace elements {

// A text of a screen: rendered at twice its size and shown at half, so the size given is the
// size shown. The font is a name registered with the framework fonts.
class Label : public Element {
  public:
    // text, x, y, width, height, font, fontSize, align.
    static std::shared_ptr<Label> newLabel(const Json& params);
    explicit Label(const Json& params);

    // Translated like every text.
    void setText(std::string_view text);
    const std::string& getText() const;
    void setColour(float r, float g, float b, float a = 1);
    const std::shared_ptr<engine::display::Text>& text() const { return _text; }

  private:
    std::shared_ptr<engine::display::Text> _text;
};

}  // namespace elements
