#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/container.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/runtime/events.h"
#include "engine/system/text_input.h"

namespace engine::system {

// A text field (one line) or text box (several lines, wrapped) drawn with the display list over
// a TextInput model: a background rectangle, the text clipped to the inside, a placeholder
// while the text is empty and a blinking caret while it has the focus. The group's origin is
// the centre of the background. A tap on it gives it the focus (and is not passed on).
// The model's "userInput" events go to the listener after the display has caught up.
class TextFieldDisplay : public display::Group {
  public:
    using Kind = TextInput::Kind;
    using Listener = TextInput::Listener;

    static constexpr double kPadding = 4;
    static constexpr double kBlinkMs = 500;

    TextFieldDisplay(Kind kind, double width, double height);
    ~TextFieldDisplay() override;

    TextInput& input() { return _input; }
    const TextInput& input() const { return _input; }
    void setListener(Listener listener) { _listener = std::move(listener); }

    const std::string& text() const { return _input.text(); }
    void setText(std::string_view text);
    const std::string& placeholder() const { return _placeholderText; }
    void setPlaceholder(std::string_view text);
    // A font alias or file ("" is the default font) and its size in content units.
    void setFont(std::string_view font, double size);
    void setFontSize(double size);
    double fontSize() const { return _fontSize; }
    void setTextColor(display::Rgba colour);
    void setBackgroundColor(display::Rgba colour);

    double width() const { return _width; }
    double height() const { return _height; }

    // The parts, for layout and tests.
    display::Rect& background() { return *_background; }
    display::Text& textObject() { return *_text; }
    display::Text& placeholderObject() { return *_placeholder; }
    display::Rect& caret() { return *_caret; }
    bool isShowingPlaceholder() const { return _placeholder->isVisible; }
    bool isCaretShown() const { return _caret->isVisible; }

    // Brings the parts up to date with the model (done on each of its events and each frame).
    void refresh();

  private:
    void layoutCaret(const std::string& shown, std::size_t caretByte);
    void onInputEvent(const Json& event);
    bool onTap(const Json& event);

    TextInput _input;
    double _width;
    double _height;
    double _fontSize = 14;
    std::string _font;
    std::string _placeholderText;
    std::shared_ptr<display::Rect> _background;
    std::shared_ptr<display::Container> _clip;
    std::shared_ptr<display::Text> _text;
    std::shared_ptr<display::Text> _placeholder;
    std::shared_ptr<display::Rect> _caret;
    double _scrollX = 0;
    double _scrollY = 0;
    double _lastChangeMs = 0;
    // What the parts were last built from.
    std::string _shown;
    std::size_t _shownCaret = std::string::npos;
    bool _dirty = true;
    Listener _listener;
    ListenerId _frameListenerId = 0;
    ListenerId _tapListenerId = 0;
};

// A field (one line) or box (several lines) inserted into parent (the stage when nullptr),
// centred at x, y.
std::shared_ptr<TextFieldDisplay> newTextField(display::Group* parent, double x, double y, double width,
                                               double height);
std::shared_ptr<TextFieldDisplay> newTextBox(display::Group* parent, double x, double y, double width,
                                             double height);

}  // namespace engine::system
