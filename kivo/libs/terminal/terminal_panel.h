#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/property_target.h"
#include "engine/system/text_input.h"

namespace pockle {

// The terminal's display objects: a group with the dark panel, the echo line and the history
// text, and the text field kept off screen so that only the echo shows what is typed.
class TerminalPanel {
public:
    // size: the panel's height as a fraction of the content height; textSize: the field's
    // height and the texts' font size.
    TerminalPanel(double size, double textSize);
    ~TerminalPanel();
    TerminalPanel(const TerminalPanel&) = delete;
    TerminalPanel& operator=(const TerminalPanel&) = delete;

    // What the slide moves (its "y").
    std::shared_ptr<engine::PropertyTarget> group() const;
    double y() const;
    void setY(double y);
    double width() const { return _width; }
    double height() const { return _height; }
    // The group's y while open: its top at the top of the screen.
    double restingY() const;

    void setEcho(std::string_view text);
    const std::string& echo() const { return _echo; }
    // Every line preceded by a line break, standing directly above the echo line.
    void setHistory(const std::deque<std::string>& lines);
    const std::string& historyText() const { return _historyText; }

    engine::system::TextInput& field() { return _field; }
    // Whether a content point lies on the panel.
    bool contains(double x, double y) const;
    void toFront();

private:
    struct View;
    std::shared_ptr<View> _view;
    double _width = 0;
    double _height = 0;
    double _textSize = 10;
    std::string _echo;
    std::string _historyText;
    engine::system::TextInput _field{engine::system::TextInput::Kind::Field};
};

}  // namespace pockle
