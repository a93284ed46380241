#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/system/text_input.h"

namespace pockle {

// The terminal's display objects, inserted on top of the stage: a group with the dark panel,
// the echo line and the history text, and the text field kept off screen so that only the echo
// shows what is typed. Removed from the stage when destroyed.
class TerminalPanel {
  public:
    // size: the panel's height as a fraction of the content height; textSize: the field's
    // height and the texts' font size.
    TerminalPanel(double size, double textSize);
    ~TerminalPanel();
    TerminalPanel(const TerminalPanel&) = delete;
    TerminalPanel& operator=(const TerminalPanel&) = delete;

    // What the slide moves (its "y").
    const std::shared_ptr<engine::display::Group>& group() const { return _group; }
    double y() const { return _group->y; }
    void setY(double y) { _group->y = y; }
    double width() const { return _width; }
    double height() const { return _height; }
    // The group's y while open: its top at the top of the screen.
    double restingY() const;

    void setEcho(std::string_view text);
    const std::string& echo() const { return _echo->text(); }
    // Every line preceded by a line break, standing directly above the echo line.
    void setHistory(const std::deque<std::string>& lines);
    const std::string& historyText() const { return _history->text(); }
    const engine::display::Text& historyObject() const { return *_history; }
    const engine::display::Text& echoObject() const { return *_echo; }
    const engine::display::Rect& background() const { return *_panel; }

    engine::system::TextInput& field() { return _field; }
    // Where the field would stand on screen: below the content area, out of sight.
    double fieldY() const;
    // Whether a content point lies on the panel.
    bool contains(double x, double y) const;
    void toFront() { _group->toFront(); }

  private:
    void placeHistory();

    double _width = 0;
    double _height = 0;
    double _textSize = 10;
    std::shared_ptr<engine::display::Group> _group;
    std::shared_ptr<engine::display::Rect> _panel;
    std::shared_ptr<engine::display::Text> _echo;
    std::shared_ptr<engine::display::Text> _history;
    engine::system::TextInput _field{engine::system::TextInput::Kind::Field};
};

}  // namespace pockle
