#include "kivo/libs/terminal/terminal_panel.h"

#include "kivo/libs/input/content_centre.h"

namespace pockle {

// Until the display list is in, the group is a bare position.
struct TerminalPanel::View : engine::PropertyTarget {
    double y = 0;
    bool hasProperty(std::string_view name) const override { return name == "y"; }
    Json get(std::string_view name) const override { return name == "y" ? Json(y) : Json(); }
    bool set(std::string_view name, const Json& value) override {
        if (name != "y" || !value.is_number()) return false;
        y = value.get<double>();
        return true;
    }
};

TerminalPanel::TerminalPanel(double size, double textSize) : _view(std::make_shared<View>()), _textSize(textSize) {
    const ContentPoint centre = contentCentre();
    _width = centre.x * 2;
    _height = size * centre.y * 2;
    _view->y = restingY();
}

TerminalPanel::~TerminalPanel() { _field.blur(); }

std::shared_ptr<engine::PropertyTarget> TerminalPanel::group() const {
    return _view;
}

double TerminalPanel::y() const { return _view->y; }
void TerminalPanel::setY(double y) { _view->y = y; }
double TerminalPanel::restingY() const { return 0; }

void TerminalPanel::setEcho(std::string_view text) { _echo = text; }

void TerminalPanel::setHistory(const std::deque<std::string>& lines) {
    _historyText.clear();
    for (const auto& line : lines) _historyText += "\n" + line;
}

bool TerminalPanel::contains(double x, double y) const {
    const double top = _view->y;
    return x >= 0 && x <= _width && y >= top && y <= top + _height;
}

void TerminalPanel::toFront() {}

}  // namespace pockle
