/*
 * Moves a group of rows vertically by changing its y, from three sources: a drag in input(), and
 * the wheel speed and thumbstick in update(). Drag and wheel both write _speed, which update()
 * turns into movement and wears down by friction. Every update ends by clamping y to the scroll
 * range, so rows added later or a setY() beyond the range are corrected on the next one.
 */
#include "kivo/frontend/elements/scrollview.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/screen.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"

namespace d = engine::display;

namespace elements {

std::shared_ptr<Scrollview> Scrollview::newScrollview(const Json&) {
    return std::make_shared<Scrollview>();
}

Scrollview::Scrollview() : Element("scrollview", d::newGroup(nullptr), nullptr, nullptr) {
    _group = std::static_pointer_cast<d::Group>(_visual);
    _group->y = 40;
}

void Scrollview::addRow(const d::DisplayObjectPtr& row) {
    if (row) _group->insert(row);
}

// With a display 320 high, rows 600 high and both margins 50, y runs from 320 - 600 - 50 = -330,
// where the last row is in view, up to 50.
double Scrollview::clamp(double y) const {
    const auto b = _group->localBounds();
    const double contentHeight = _group->numChildren() ? b.height() : 0;
    const double lower = d::Display::current().contentHeight() - contentHeight - yMin;
    return std::max(lower, std::min(yMax, y));
}

bool Scrollview::update(double dt) {
    if (Pockle.Device.isDesktop()) {
        if (auto s = Pockle.Input.getMouseScrollY(); s && *s != 0) {
            if (*s > 0)
                _speed = _speed ? std::max(*s, *_speed) : *s;
            else
                _speed = _speed ? std::min(*s, *_speed) : *s;
            const double k =
                (settingOn("mouseInvertY") ? 1 : -1) * settingNumber("mouseScrollSpeed", 1) * 0.02;
            *_speed *= k;
        }
    }
    if (Pockle.Device.isConsole()) {
        const auto& stick =
            Pockle.Input.getStickValues(settingOn("accessibilityLeftHanded") ? "left" : "right");
        const double v = stick.y;
        // Readings within 0.1 of the centre count as rest, so a slightly off-centre stick neither
        // scrolls nor hides the cursor.
        if (v > 0.1 || v < -0.1) {
            if (::kivo && ::kivo->flags) ::kivo->flags->set("cursor-manuallyScrolling", true, {}, true);
            _group->y += v * (settingOn("inputInvertY") ? 1 : -1) *
                         settingNumber("inputSecondaryJoystickSensitivity", 1) * dt;
            Pockle.Cursor.hide();
        } else if (::kivo && ::kivo->flags) {
            ::kivo->flags->set("cursor-manuallyScrolling", false, {}, true);
        }
    }
    // While a drag holds focus the speed is only stored; it starts to move the list once the
    // release clears focus.
    if (_speed && (!_screen || (_screen->getFocus() != this && !_screen->getManuallySelectedIndex()))) {
        _group->y += *_speed * dt;
        // Friction is taken off per update, not per unit of dt: 0.35 goes to 0.25, 0.15, 0.05 and
        // then 0. The last branch stops it there instead of letting it swing around zero.
        if (*_speed >= _friction)
            *_speed -= _friction;
        else if (*_speed <= -_friction)
            *_speed += _friction;
        else
            *_speed = 0;
    }
    _group->y = clamp(_group->y);
    return false;
}

bool Scrollview::input(const Json& event) {
    if (!event.is_object() || _group->numChildren() == 0) return false;
    const bool dragging = beingDragged;
    const std::string phase = event.value("phase", std::string());
    if (phase.empty() && !dragging) return false;
    // Only the start of a drag must lie inside the list; afterwards the pointer may leave it.
    if (!dragging && !contains(event)) return false;
    const double py = event.value("y", 0.0);
    if (phase == "justPressed") {
        beingDragged = manuallyScrolling = true;
        // beingDragged and these two anchors are set and cleared together, as the drag branch
        // dereferences both without a check.
        _dragPointerY = py;
        _dragGroupY = _group->y;
        if (_screen) {
            _screen->setManuallySelectedIndex(std::nullopt);
            _screen->setHighlightedElement(this);
            _screen->setFocus(this);
        }
        _speed = 0;
    } else if (dragging && (phase.empty() || phase == "pressed")) {
        const double target = *_dragGroupY + (py - *_dragPointerY);
        // Must precede the move, as it measures the distance still to go: from y 20 to target 10
        // gives -10 * 0.35 = -3.5.
        _speed = (target - _group->y) * _slippyness;
        _group->y = clamp(target);
    } else if (dragging && phase == "justReleased") {
        _dragPointerY.reset();
        _dragGroupY.reset();
        beingDragged = manuallyScrolling = false;
        if (_screen) {
            if (_screen->getHighlightedElement() == this) _screen->setHighlightedElement(nullptr);
            if (_screen->getFocus() == this) _screen->setFocus(nullptr);
        }
    }
    return false;
}

}  // namespace elements
