/*
 * Draws an outlined square with a smaller filled one in it, and turns pointer events into a stored
 * Json value. The press takes focus and the release writes the value through setValue(), which
 * stores it before reporting it. update() then repaints mark and colours from that value and the
 * highlight state. Pointer handling needs a screen, so setScreen() has to come before input() can
 * do anything beyond the base handling.
 */
#include "kivo/frontend/elements/check_box.h"

#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/element_colours.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/screen.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {
d::Paint noFill() {
    d::Paint paint;
    paint.kind = d::Paint::Kind::None;
    return paint;
}
}  // namespace

namespace elements {

// Without "checked" the value is null, which isChecked() counts as unchecked.
std::shared_ptr<CheckBox> CheckBox::newCheckBox(const Json& params, ElementListener listener) {
    auto box = std::make_shared<CheckBox>(params, std::move(listener));
    // The initial value is reported like any other.
    box->setValue(params.is_object() ? params.value("checked", Json()) : Json());
    return box;
}

CheckBox::CheckBox(const Json& params, ElementListener listener)
    : Element("checkBox", d::newGroup(nullptr), params, std::move(listener)) {
    auto group = std::static_pointer_cast<d::Group>(_visual);
    if (params.is_object()) _index = params.value("index", Json());
    const double size = configNumber(params, "size", 10);
    const double x = configNumber(params, "x", 0), y = configNumber(params, "y", 0);
    constexpr double outline = 1;
    _box = d::newRect(group.get(), x, y, size, size);
    _box->setFill(noFill());
    _box->setStrokeColor(ui::style::palette::parchment);
    _box->setStrokeWidth(outline);
    // With size 10 the mark is 10 * 0.75 - 1 = 6.5 wide, which leaves a gap inside the outline.
    _check = d::newRect(group.get(), x, y, size * 0.75 - outline, size * 0.75 - outline);
    _check->setFillColor(ui::style::palette::parchment);
    _check->isVisible = false;
}

void CheckBox::setScreen(Screen* screen) {
    Element::setScreen(screen);
    _poiId = "checkBox-";
    if (_id.is_string())
        _poiId += _id.get<std::string>();
    else if (_id.is_number())
        _poiId += _id.dump();
    else
        _poiId += Pockle.Random.uuid();
    _poiId += "-" + _uuid;
    if (_index.is_string())
        _poiId += "-" + _index.get<std::string>();
    else if (!_index.is_null())
        _poiId += "-" + _index.dump();
    registerPointOfInterest(_box, _poiId);
}

void CheckBox::setValue(const Json& value) {
    _value = value;
    report("valueChanged", value);
}

std::optional<d::Point> CheckBox::getPOIPosition(std::string_view id) const {
    if (id != _poiId) return std::nullopt;
    return _box->localToContent(0, 0);
}

bool CheckBox::update(double dt) {
    Element::update(dt);
    _check->isVisible = isChecked();
    d::Rgba colour = frontend_colours::modeColour(ui::style::palette::parchment);
    if (_isHighlighted) colour = frontend_colours::modeColour(frontend_colours::primary());
    _box->setStrokeColor(colour);
    _check->setFillColor(colour);
    return false;
}

bool CheckBox::input(const Json& event) {
    const bool base = Element::input(event);
    if (_isHighlighted && isVisible() && _screen &&
        (Pockle.Cursor.isEnabled() || event.value("wasTouch", false))) {
        const std::string phase = event.value("phase", std::string());
        // Keeps the box alive while listeners run, so that _destroyed can still be read after they
        // return.
        auto self = weak_from_this().lock();
        if (phase == "justPressed") {
            _screen->setFocus(this);
            report("pressed");
        } else if (phase == "justReleased" && isFocus) {
            // Focus is given up before the reports because a listener may destroy the box. The
            // value changes ahead of "released", so a listener to that event reads the new one.
            if (_screen->getFocus() == this) _screen->setFocus(nullptr);
            setValue(!isChecked());
            if (_destroyed) return true;
            report("released");
            if (_destroyed) return true;
            // Read again rather than reusing the flipped value, since a "released" listener may
            // have set another.
            _check->isVisible = isChecked();
            if (_screen->getHighlightedElement() == this) _screen->setHighlightedElement(nullptr);
        }
        return true;
    }
    // Reached when the box is not highlighted or cannot take the event; dropping focus here ends a
    // press that slid off without changing the value.
    if (_screen && _screen->getFocus() == this) _screen->setFocus(nullptr);
    return base;
}

}  // namespace elements
