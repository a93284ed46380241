/*
 * Builds the terminal's rectangle and texts inside one group, so that changing the group's y
 * slides them together. The text stands on the panel's bottom edge: the echo line rests there and
 * the history is stacked on top of it, growing upwards as lines are added.
 */
#include "kivo/libs/terminal/terminal_panel.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"

namespace pockle {

namespace display = engine::display;

TerminalPanel::TerminalPanel(double size, double textSize) : _textSize(textSize) {
    const auto& screen = display::Display::current();
    _width = screen.contentWidth();
    _height = size * screen.contentHeight();

    _group = display::newGroup(nullptr);
    _group->x = 0;
    _group->y = restingY();

    _panel = display::newRect(_group.get(), 0, 0, _width, _height);
    _panel->anchorX = 0;
    _panel->anchorY = 0;
    _panel->setFillColor({0, 0, 0, 1});
    _panel->alpha = 0.75;

    display::Text::Options options;
    options.fontSize = _textSize;
    // With the 2.5% offset used for x, this leaves equal margins: a width of 320 gives 8 on each
    // side of 304.
    options.width = _width * 0.95;
    options.align = "left";
    _echo = display::newText(_group.get(), options, _width * 0.025, _height);
    _echo->anchorX = 0;
    _echo->anchorY = 1;

    _history = display::newText(_group.get(), options, _width * 0.025, 0);
    _history->anchorX = 0;
    _history->anchorY = 1;
    _history->alpha = 0.5;
    // Comes last because it needs the echo's position and height.
    placeHistory();
}

TerminalPanel::~TerminalPanel() {
    _field.blur();
    _group->removeSelf();
}

double TerminalPanel::restingY() const {
    return display::Display::current().screenOriginY();
}

double TerminalPanel::fieldY() const {
    return display::Display::current().contentHeight() * 2;
}

void TerminalPanel::setEcho(std::string_view text) {
    _echo->setText(text);
}

void TerminalPanel::setHistory(const std::deque<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n" + line;
    _history->setText(text);
    placeHistory();
}

void TerminalPanel::placeHistory() {
    // Both texts are anchored at their bottom edge, so an echo at y 168 with height 12 puts the
    // history's bottom at 156.
    _history->y = _echo->y - _echo->height();
}

bool TerminalPanel::contains(double x, double y) const {
    return _panel->containsContentPoint(x, y);
}

}  // namespace pockle
