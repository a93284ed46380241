/*
 * Implements what front-end controls share: visibility, highlight reports, hit testing, focus and
 * teardown. The screen passes events to input(), which moves the screen's highlight and focus to
 * the control under the pointer or at the manually selected tab index. State changes reach the
 * owner through report(). An element needs a shared_ptr owner, because report() and destroy() hold
 * a reference to themselves while calling code that may release it.
 */
#include "kivo/frontend/element.h"

#include "engine/display/factory.h"
#include "engine/display/group.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/screen.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/input.h"

namespace d = engine::display;

void applyFrontendModeFilter(const d::DisplayObjectPtr& object) {
    if (::kivo) ::kivo->applyModeFilter(object);
}

ElementPtr Element::newElement(std::string_view kind, d::DisplayObjectPtr object, const Json& params,
                               ElementListener listener) {
    return std::make_shared<Element>(kind, std::move(object), params, std::move(listener));
}

Element::Element(std::string_view kind, d::DisplayObjectPtr object, const Json& params,
                 ElementListener listener)
    : _type(kind), _uuid(Pockle.Random.uuid()), _listener(std::move(listener)), _visual(std::move(object)) {
    if (!_visual) _visual = d::newGroup(nullptr);
    if (params.is_object() && params.contains("id")) _id = params["id"];
    applyFrontendModeFilter(_visual);
    // The handler captures a bare this, so it must be removed before the element dies; destroy()
    // does so, and the destructor covers elements never destroyed explicitly.
    _kivoListener = engine::runtime().events().addEventListener("kivo", [this](const Json& event) {
        if (_destroyed || event.value("type", std::string()) != "refreshModeFilter") return false;
        if (!settingOn("graphicsUseSnapshots")) applyFrontendModeFilter(_visual);
        refreshModeFilter();
        return false;
    });
}

Element::~Element() {
    if (_kivoListener) engine::runtime().events().removeEventListener(*_kivoListener);
}

void Element::show() {
    _visual->isVisible = true;
}
void Element::hide() {
    _visual->isVisible = false;
}
void Element::toggle() {
    _visual->isVisible = !_visual->isVisible;
}
bool Element::isVisible() const {
    return _visual->isVisible;
}

void Element::highlight(bool manuallySelected) {
    _isHighlighted = true;
    report("highlighted", nullptr, manuallySelected);
}

void Element::unhighlight() {
    _isHighlighted = false;
    report("unhighlighted");
}

// Without a listener the report is dropped.
void Element::report(std::string_view phase, Json value, std::optional<bool> manuallySelected) {
    if (!_listener) return;
    ElementEvent event{std::string(phase), _id, this, std::move(value), manuallySelected};
    // The listener may destroy the element; keep it alive for the call.
    auto self = weak_from_this().lock();
    // Calling a copy keeps the callable valid even if the member is replaced or released during
    // the call.
    auto listener = _listener;
    listener(event);
}

bool Element::update(double) {
    // Each element raises itself in turn, so among siblings the one updated last is drawn on top.
    if (_visual->parent()) _visual->toFront();
    return false;
}

bool Element::contains(const Json& event) const {
    if (!event.contains("x") || !event.contains("y")) return false;
    const auto b = _visual->contentBounds();
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    // Edges count as inside, so two touching elements both contain a point on their shared edge.
    return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
}

bool Element::isControl() const {
    return _type == "button" || _type == "checkBox";
}

// Only a visible element attached to a screen reacts. A pointed button or check box takes the
// event; any other kind lets it pass.
bool Element::input(const Json& event) {
    if (!isVisible() || !event.is_object() || !_screen) return false;
    bool pointed = contains(event);
    if (!pointed) {
        // Keyboard or controller selection counts as pointing, wherever the pointer is.
        if (auto index = _screen->getManuallySelectedIndex()) pointed = isThisMyTabIndex(*index);
    }
    if (pointed && isControl()) {
        if (settingOn("cursorHighlightOnInterest")) Pockle.Cursor.highlight();
        // A touch ends manual selection; otherwise the selected element would go on counting as
        // pointed.
        if (event.value("wasTouch", false)) _screen->setManuallySelectedIndex(std::nullopt);
        _screen->setHighlightedElement(this);
        _screen->setFocus(this);
        return true;
    }
    if (pointed) return false;
    // Only the element holding the highlight clears it, so the ones the pointer misses don't wipe
    // what another has just set.
    if (_screen->getHighlightedElement() == this) {
        // The pointer left what lit the cursor up.
        if (isControl() && Pockle.Cursor.isHighlighted()) Pockle.Cursor.unhighlight();
        _screen->setHighlightedElement(nullptr);
    }
    if (_screen->getFocus() == this) _screen->setFocus(nullptr);
    return false;
}

bool Element::isThisMyTabIndex(const Json& n) const {
    if (!tabIndex) return false;
    if (n.is_number()) return n.get<double>() == *tabIndex;
    if (n.is_string()) {
        try {
            std::size_t used = 0;
            const std::string s = n.get<std::string>();
            const double v = std::stod(s, &used);
            // The whole text must be numeric: "2" and "2.0" match index 2, but "2px" stops after
            // one character and fails. Empty text makes stod throw, which also means no match.
            return used == s.size() && v == *tabIndex;
        } catch (...) {
            return false;
        }
    }
    return false;
}

// A popup named "quit" gives "popup-quit", a screen of that name "frontend-quit"; without a screen
// the result is empty.
std::string Element::pointOfInterestSection() const {
    if (!_screen) return {};
    return (_screen->isPopup() ? "popup-" : "frontend-") + _screen->getName();
}

void Element::registerPointOfInterest(const d::DisplayObjectPtr& object, std::string_view id) {
    const std::string section = pointOfInterestSection();
    if (section.empty() || !::kivo || !::kivo->input) return;
    ::kivo->input->registerPointOfInterest(section, object, id);
    // The section is stored with the id, so destroy() can unregister the point even after the
    // screen has been detached.
    _pointsOfInterest.emplace_back(section, std::string(id));
}

// Repeated calls do nothing, and the flag is set before any outside call so that a nested one
// returns at once. The local reference matters at the end: removeElement() may drop the last
// owner.
void Element::destroy() {
    if (_destroyed) return;
    auto self = weak_from_this().lock();
    _destroyed = true;
    if (_kivoListener) engine::runtime().events().removeEventListener(*_kivoListener);
    // Cleared so that the destructor doesn't remove the listener a second time.
    _kivoListener.reset();
    if (::kivo && ::kivo->input)
        for (const auto& [section, id] : _pointsOfInterest) ::kivo->input->removePointOfInterest(section, id);
    _pointsOfInterest.clear();
    _visual->removeSelf();
    if (_screen) _screen->removeElement(this);
}
