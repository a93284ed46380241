/*
 * Turns a drag on a vertical bar into a value and moves the slider to match. input() stores the
 * value and reports it through _onMove; update(), run by an enterFrame listener, places the slider
 * later, so a value given by set() shows up the same way. The listener is registered with the
 * runtime and stays there until destroy(), which the destructor also calls.
 */
#include "kivo/tools/ui/scrollbar.h"

#include <cmath>

#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/tools/ui/button.h"
#include "kivo/tools/ui/style.h"

namespace ui {

namespace d = engine::display;

std::shared_ptr<ScrollBar> ScrollBar::create(ScrollBarParams params) {
    auto bar = std::make_shared<ScrollBar>();
    bar->_id = params.id;
    bar->_onMove = std::move(params.onMove);
    bar->_back = d::newRect(bar.get(), 0, 0, params.width, params.height);
    style::styleButton(*bar->_back, nullptr, nullptr, style::ButtonState::normal);
    bar->_slider = d::newRect(bar.get(), 0, 0, 0.8 * params.width, 0.1 * params.height);
    bar->_slider->setFill(d::Paint::solid(style::palette::brassDim));
    bar->_slider->setStrokeColor(style::palette::amber);
    bar->_slider->setStrokeWidth(1);
    applyDisplayProperties(*bar, params.properties);
    if (params.parent) params.parent->insert(bar);
    // Weak, since a shared pointer in the listener would keep the bar alive and its destructor
    // would never run to remove it.
    std::weak_ptr<ScrollBar> weak = bar;
    bar->_frameListener = engine::runtime().events().addEventListener("enterFrame", [weak](const Json&) {
        if (auto self = weak.lock()) self->update();
        return false;
    });
    return bar;
}

ScrollBar::~ScrollBar() {
    destroy();
}

void ScrollBar::destroy() {
    if (_frameListener) engine::runtime().events().removeEventListener(_frameListener);
    // Zero marks no listener, so a second call does nothing.
    _frameListener = 0;
}

void ScrollBar::disable() {
    _disabled = true;
    unhighlight();
}

void ScrollBar::update() {
    if (!_value) return;
    // With a back 200 high and a slider of 20, a value of -0.25 gives n = -0.25 and y = -45; at
    // -1, y = 90 puts the slider's lower edge on the back's.
    const double n = pockle::MathsLibrary::normaliseAcrossRanges(std::abs(*_value), 0, 1, -0.5, 0.5);
    _slider->y = (_back->height() - _slider->height()) * n;
}

bool ScrollBar::input(const Json& event) {
    if (!event.is_object() || _disabled) return false;
    const double x = event.value("x", 0.0);
    const double y = event.value("y", 0.0);
    const d::Bounds bounds = contentBounds();
    if (!bounds.contains(x, y) && !isFocus) return false;
    const std::string phase =
        event.contains("phase") && event["phase"].is_string() ? event["phase"].get<std::string>() : "";
    if (phase == "justPressed") {
        _pressY = y;
        _startY = this->y;
        isFocus = true;
        _speed = 0;
    } else if (isFocus) {
        if (phase == "pressed" || phase.empty()) {
            // The back's own edge, not its outline's.
            const double top = _back->localToContent(0, -_back->height() / 2).y;
            // With top at 100 and a height of 200, y = 150 gives a value of -0.25, and y = 350 is
            // capped to -1.
            const double f = std::min(1.0, (y - top) / _back->height());
            _value = -f;
            if (_onMove) _onMove({{"value", *_value}});
        } else {
            isFocus = false;
        }
    }
    return true;
}

}  // namespace ui
