/*
 * Builds a button from a plate and an optional label and icon, and turns the events its owner
 * passes to input() into highlight changes and press and release callbacks. Changes of
 * _highlighted and _disabled end in restyle(), which repaints the parts from those two flags.
 * Buttons must come from create(), since restyle() dereferences the plate made there without a
 * check.
 */
#include "kivo/tools/ui/button.h"

#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/services/fonts.h"
#include "kivo/services/language.h"
#include "kivo/tools/ui/style.h"

namespace ui {

namespace d = engine::display;

// Keys the object does not know, or whose current value on it is null, are skipped silently; the
// given value itself is not checked.
void applyDisplayProperties(d::DisplayObject& object, const Json& properties) {
    if (!properties.is_object()) return;
    for (const auto& [key, value] : properties.items()) {
        if (!object.hasProperty(key) || object.get(key).is_null()) continue;
        object.set(key, value);
    }
}

std::shared_ptr<Button> Button::create(ButtonParams params) {
    auto button = std::make_shared<Button>();
    button->_id = params.id;
    button->_group = params.group;
    button->_onPress = std::move(params.onPress);
    button->_onRelease = std::move(params.onRelease);

    button->_back = d::newRoundedRect(button.get(), 0, 0, params.width, params.height, style::buttonRadius);
    if (::kivo) ::kivo->applyModeFilter(button->_back);

    if (params.text) {
        d::Text::Options options;
        options.text = kivo && kivo->language ? kivo->language->get(*params.text) : *params.text;
        options.font = kivo && kivo->fonts ? kivo->fonts->get(params.font) : params.font;
        options.fontSize = params.fontSize;
        options.width = params.width;
        options.align = "center";
        button->_label = d::newText(button.get(), options);
        if (::kivo) ::kivo->applyModeFilter(button->_label);
    }
    if (params.icon) {
        button->_icon = d::newImageRect(button.get(), "kivo/assets/" + *params.icon, 0.75 * params.width,
                                        0.75 * params.height);
        if (::kivo) ::kivo->applyModeFilter(button->_icon);
    }
    // The parts must exist before restyle() paints them, and the button enters its parent and
    // group only once it is finished.
    button->restyle();
    applyDisplayProperties(*button, params.properties);
    if (params.parent) params.parent->insert(button);
    if (button->_group) button->_group->push_back(button);
    return button;
}

// Turns the whole group off first, this button included, and then itself on. Members are held
// weakly, so the group keeps none alive; expired ones are passed over but stay in the list.
void Button::highlight() {
    if (_group) {
        for (const auto& member : *_group)
            if (auto other = member.lock()) other->unhighlight();
    }
    _highlighted = true;
    restyle();
}

void Button::unhighlight() {
    _highlighted = false;
    restyle();
}

// The flag is set first because unhighlight() repaints and must already find the disabled state.
void Button::disable() {
    _disabled = true;
    unhighlight();
}

void Button::enable() {
    _disabled = false;
    restyle();
}

void Button::restyle() {
    // Highlighted outranks disabled, so disable() has to drop the highlight for the faded look to
    // show.
    const auto state = _highlighted ? style::ButtonState::highlighted
                       : _disabled  ? style::ButtonState::disabled
                                    : style::ButtonState::normal;
    style::styleButton(*_back, _label.get(), _icon.get(), state);
}

void Button::press() {
    if (_onPress) _onPress({{"id", _id}});
}

void Button::release() {
    if (_onRelease) _onRelease({{"id", _id}});
}

bool Button::input(const Json& event) {
    if (!event.is_object() || _disabled) return false;
    const double x = event.value("x", 0.0);
    const double y = event.value("y", 0.0);
    // Once pressed, the button keeps taking events outside its bounds until the release, so a drag
    // off it still ends in _onRelease.
    if (!contentBounds().contains(x, y) && !isFocus) {
        unhighlight();
        return false;
    }
    if (settingOn("cursorHighlightOnInterest")) Pockle.Cursor.highlight();
    const std::string phase =
        event.contains("phase") && event["phase"].is_string() ? event["phase"].get<std::string>() : "";
    if (phase == "justPressed") {
        highlight();
        press();
        isFocus = true;
    } else if (phase == "pressed") {
        highlight();
    } else if (phase == "justReleased") {
        // The button may be dropped by its own callback; keep it alive to the end.
        auto self = std::static_pointer_cast<Button>(shared_from_this());
        release();
        unhighlight();
        isFocus = false;
    }
    return true;
}

}  // namespace ui
