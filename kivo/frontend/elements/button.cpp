/*
 * Builds a clickable button from a hidden bounds rectangle, a visible plate and a text label, all
 * in one group. Each frame update() polls the cursor, settles highlight and focus, and repaints;
 * input() then turns press and release events into "pressed" and "released" reports, but only
 * while the button is highlighted. Both build on the base versions in Element. Listeners may
 * destroy the button during a report, so the event path holds a reference to it and checks the
 * destroyed flag before going on.
 */
#include "kivo/frontend/elements/button.h"

#include <algorithm>
#include <cmath>

#include "engine/display/factory.h"
#include "engine/display/text.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/element_colours.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/screen.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/fonts.h"
#include "kivo/services/language.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace elements {

std::shared_ptr<Button> Button::newButton(const Json& params, ElementListener listener) {
    return std::make_shared<Button>(params, std::move(listener));
}

Button::Button(const Json& params, ElementListener listener)
    : Element("button", d::newGroup(nullptr), params, std::move(listener)) {
    _group = std::static_pointer_cast<d::Group>(_visual);
    if (::kivo && ::kivo->frontend) _colours = ::kivo->frontend->getColours();
    const Json label = params.is_object() ? params.value("label", Json()) : Json();
    // Without a label object the rectangle, plate and label stay null: update() stops before its
    // cursor test and paint() has nothing to colour.
    if (label.is_object()) {
        const std::string text = configText(label, "text");
        const std::string font = configText(label, "font");
        const double fontSize = configNumber(label, "fontSize", 12);
        // The text's own size, measured at the size it is drawn at (twice, then halved): glyphs
        // do not scale evenly, and a box measured at the smaller size can be too narrow for the
        // larger text, which then wraps and loses its last words.
        d::Text measure(::kivo && ::kivo->language ? ::kivo->language->get(text) : text,
                        ::kivo && ::kivo->fonts && !font.empty() ? ::kivo->fonts->get(font) : font,
                        fontSize * 2);
        const auto drawn = measure.localBounds();
        const bool ownWidth = label.contains("width");
        // Sizes here are in final units, half the measured ones. A text measured at 61.4 by 30
        // gives a button 30.7 by 15 and a label box of max(61.4, 62 + 2) = 64, drawn 32 wide after
        // halving. A configured width of 50 gives exactly 100 for the label, with no spare.
        const double width =
            configNumber(label, "width", drawn.width() / 2) + configNumber(label, "xBuffer", 0);
        const double height =
            configNumber(label, "height", drawn.height() / 2) + configNumber(label, "yBuffer", 0);
        // A unit to spare, so that rounding never wraps a text into the box measured for it.
        const double labelWidth = ownWidth ? width * 2 : std::max(width * 2, std::ceil(drawn.width()) + 2);
        // Stays hidden; its bounds are the area update() tests the cursor against, and its size is
        // the base for the plate's. Being created first, it lies under the plate and label.
        _back = d::newRect(_group.get(), 0, 0, width, height);
        _back->setFillColor({1, 1, 1, 0.25f});
        _back->setStrokeColor({1, 1, 1, 0.5f});
        _back->setStrokeWidth(1);
        _back->isVisible = false;
        // A little wider than the text's box, whose letters reach close to its edges.
        _plate = d::newRoundedRect(_group.get(), 0, 0, width + 8, height + 2, ui::style::buttonRadius);
        _plate->isVisible = false;
        Json labelParams = {{"text", text},
                            {"x", configNumber(label, "xOffset", 0)},
                            {"y", configNumber(label, "yOffset", 0)},
                            {"width", labelWidth},
                            {"height", height * 2},
                            {"font", font},
                            {"fontSize", fontSize * 2},
                            {"align", configText(label, "align", "center")}};
        _label = Label::newLabel(labelParams);
        _group->insert(_label->getVisual());
        // Halving brings the double-size label back to the configured font size.
        _label->getVisual()->xScale *= 0.5;
        _label->getVisual()->yScale *= 0.5;
    }
    _group->x = configNumber(params, "x", 0);
    _group->y = configNumber(params, "y", 0);
}

// Registration waits for the screen because the section name comes from it. Id "ok" becomes
// "button-ok" and 3 becomes "button-3"; a button without an id gets a random one, so unnamed
// buttons don't share an entry. In a popup, a 60-wide button's plate shrinks from 68 to 52.
void Button::setScreen(Screen* screen) {
    Element::setScreen(screen);
    std::string id = "button-";
    if (_id.is_string())
        id += _id.get<std::string>();
    else if (_id.is_number())
        id += _id.dump();
    else
        id += Pockle.Random.uuid();
    registerPointOfInterest(_visual, id);
    // Popup buttons stand side by side, touching: their plates keep a gap.
    if (_plate && screen && screen->isPopup() && _back)
        _plate->setSize(std::max(1.0, _back->width() - 8), _back->height());
    // Whether the plate shows depends on being in a popup, so it is repainted now that the screen
    // is known.
    paint();
}

// Highlight follows the polled cursor, so it changes even when no input event arrives. Screen
// buttons rest while the front end is closed; popup buttons carry on, since a popup can show
// during play.
bool Button::update(double dt) {
    Element::update(dt);
    if (!_screen || !_back) return false;
    const bool open = ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
    if (!open && !_screen->isPopup()) return false;
    const auto cursor = Pockle.Cursor.getPosition();
    const auto b = _back->contentBounds();
    // A popup over this screen takes the pointer and the focus: nothing under it stays lit.
    const Popup* popup = ::kivo && ::kivo->frontend ? ::kivo->frontend->getCurrentPopup() : nullptr;
    const bool covered = !_screen->isPopup() && popup && popup->isVisible();
    const bool over = !covered && isVisible() && cursor.x >= b.xMin && cursor.x <= b.xMax &&
                      cursor.y >= b.yMin && cursor.y <= b.yMax;
    const bool focusCounts =
        Pockle.Device.isMobile() || Pockle.Device.isConsole() || Pockle.Device.isDesktop();
    // Focus alone lights the button on the listed device kinds, which lets it be chosen without
    // the cursor over it. A covering popup cancels both routes.
    if (over || (!covered && focusCounts && isFocus)) {
        _screen->setFocus(this);
        // highlight() and unhighlight() report on every call, so the listener hears one of them
        // each frame, not just on a change.
        highlight();
    } else {
        isFocus = false;
        if (_screen->getFocus() == this) _screen->setFocus(nullptr);
        unhighlight();
    }
    // Repainting each frame also picks up a changed grayscale or sepia setting.
    paint();
    return false;
}

void Button::paint() {
    using ui::style::ButtonState;
    const ButtonState state = _isHighlighted ? ButtonState::highlighted : ButtonState::normal;
    if (_plate) {
        // The shared style goes first, because the highlighted fill set below replaces its colour.
        ui::style::styleButton(*_plate, nullptr, nullptr, state);
        if (_isHighlighted) {
            // The colours were copied at construction, so a later change in the front end doesn't
            // reach this button. Without a usable primary colour the fill is amber.
            const Json& p = _colours.value("primary", Json());
            auto lit = ui::style::palette::amber;
            if (p.is_array() && p.size() >= 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
                lit = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), 1};
            _plate->setFillColor(frontend_colours::modeColour(lit));
        }
        // On a screen the plate appears only under a highlighted button; in a popup it always
        // shows.
        _plate->isVisible = _isHighlighted || (_screen && _screen->isPopup());
    }
    if (_label) {
        const auto ink = frontend_colours::modeColour(ui::style::buttonTextColour(state));
        _label->setColour(ink.r, ink.g, ink.b);
    }
}

bool Button::input(const Json& event) {
    // The base runs first so that focus and highlight are current for this event. It can lead to
    // outside code, hence the destroyed check that follows.
    const bool base = Element::input(event);
    if (_destroyed || !_isHighlighted || !isVisible()) return base;
    // With the cursor disabled, only touches can press the button.
    if (!Pockle.Cursor.isEnabled() && !event.value("wasTouch", false)) return base;
    const std::string phase = event.value("phase", std::string());
    auto self = weak_from_this().lock();
    if (phase == "justPressed") {
        press();
    } else if (phase == "justReleased" && isFocus) {
        // A release whose press never arrived here is given one first, so the listener still gets
        // "pressed" before "released".
        if (!_pressed) press();
        release();
    }
    // A highlighted button takes the event in any phase, not only on press and release.
    return true;
}

void Button::press() {
    _pressed = true;
    if (_screen) {
        _screen->setFocus(this);
        _screen->setHighlightedElement(this);
    }
    report("pressed");
}

// "released" is reported only while the button still has focus; if focus moved away after the
// press, the press is dropped silently.
void Button::release() {
    if (!_pressed) return;
    auto self = weak_from_this().lock();
    if (isFocus) report("released");
    // The listener may have closed the screen, so nothing more is touched once the button is
    // destroyed.
    if (_destroyed) return;
    if (_screen && _screen->getFocus() == this) _screen->setFocus(nullptr);
    if (_screen && _screen->getHighlightedElement() == this) _screen->setHighlightedElement(nullptr);
    _pressed = false;
}

// No text clears the label. The rectangle and plate keep the sizes computed for the original text.
void Button::setText(std::optional<std::string_view> text) {
    if (_label) _label->setText(text.value_or(""));
}

}  // namespace elements
