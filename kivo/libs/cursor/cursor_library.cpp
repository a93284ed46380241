/*
 * Draws the pointer as a display group with one child per state and decides its place, image, tint
 * and opacity. init builds the group and the default state, setState picks the child that shows,
 * setPosition moves the group, and update runs once per frame. Being shown, enabled and awake are
 * kept apart: the group's isVisible, _disabled, and _idle with the group's alpha. sleep lowers the
 * alpha at once or through a transition; wakeUp restores it and starts the timer that later calls
 * sleep. Both are held by id so they can be cancelled.
 */
#include "kivo/libs/cursor/cursor_library.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"

namespace pockle {

namespace display = engine::display;

namespace {

constexpr double kStateSize = 16;

// Gives the fallback for a record that is no object, a missing key or a value that is no number,
// so wrong options do not throw.
double numberOr(const Json& record, std::string_view key, double fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

// [r, g, b, a?] with each missing channel read as 1.
CursorLibrary::Colour colourFrom(const Json& list) {
    CursorLibrary::Colour c{1, 1, 1, 1};
    if (!list.is_array()) return c;
    for (std::size_t i = 0; i < 4 && i < list.size(); ++i) {
        if (list[i].is_number()) c[i] = list[i].get<double>();
    }
    return c;
}

// Only shape objects take a fill here; a display object of another kind is left as it is.
void tint(display::DisplayObject* object, const CursorLibrary::Colour& c) {
    if (auto* shape = dynamic_cast<display::ShapeObject*>(object)) {
        shape->setFillColor({static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                             static_cast<float>(c[3])});
    }
}

}  // namespace

CursorLibrary& CursorLibrary::instance() {
    static CursorLibrary library;
    return library;
}

// The group exists from construction on, because hide, getPosition and others use _group without a
// null check.
CursorLibrary::CursorLibrary() : _group(std::make_shared<display::Group>()) {}
CursorLibrary::~CursorLibrary() = default;

void CursorLibrary::init(const Json& options) {
    // A fade or idle timer from an earlier init would otherwise go on acting on this object with
    // the old settings.
    destroy();
    _options = options.is_object() ? options : Json::object();
    _hideWhenIdle = _options.value("hideWhenIdle", false);
    _idleTime = numberOr(_options, "idleTime", 3000);
    _idleFadeOutTime = numberOr(_options, "idleFadeOutTime", 250);
    _disabled = false;
    _highlighted = false;
    _highlightColour.reset();
    _idle = false;
    _position.reset();
    _lastPosition.reset();
    // setState returns early for the name already current, so a second init has to clear it for
    // "default" to be shown again.
    _currentState.clear();

    const auto& screen = display::Display::current();
    // The group is on the display list but hidden; nothing in init shows it, that takes a call to
    // show.
    _group = display::newGroup(nullptr);
    _group->x = screen.contentCenterX();
    _group->y = screen.contentCenterY();
    _group->isVisible = false;
    addState("default", std::make_shared<display::Circle>(5));

    if (onDesktop()) engine::system::WindowControl::instance().setCursorVisible(false);
    if (onMobile()) {
        disable();
        engine::system::WindowControl::instance().setCursorVisible(true);
    }
    setState("default");
    if (auto it = _options.find("highlightColour"); it != _options.end() && it->is_array()) {
        const Colour c = colourFrom(*it);
        setHighlightColour(c[0], c[1], c[2], c[3]);
    }
    // Starting idle matters: wakeUp starts the idle timer only when it finds the cursor idle. The
    // first update then sees no last position, wakes the cursor to alpha 1 and sets the timer
    // going.
    if (_hideWhenIdle) sleep(true);
}

// _group keeps pointing at the removed group, so calls made before the next init still have an
// object to work on.
void CursorLibrary::destroy() {
    cancelFade();
    cancelIdleTimer();
    _states.clear();
    if (_group) {
        _group->removeAll();
        _group->removeSelf();
    }
}

// ---- visibility ----

void CursorLibrary::hide() {
    _group->isVisible = false;
}

void CursorLibrary::show() {
    if (onMobile() || _disabled) return;
    _group->isVisible = true;
}

bool CursorLibrary::isVisible() const {
    // While a fade is running the alpha is still above kIdleAlpha, so the cursor counts as visible
    // until the fade ends.
    return _group->isVisible && _group->alpha > kIdleAlpha;
}

void CursorLibrary::enable() {
    if (!onMobile()) _disabled = false;
}

void CursorLibrary::disable() {
    _disabled = true;
    hide();
}

bool CursorLibrary::onMobile() const {
    return Pockle.Device.isMobile();
}
bool CursorLibrary::onDesktop() const {
    return Pockle.Device.isDesktop();
}
bool CursorLibrary::onConsole() const {
    return Pockle.Device.isNintendoSwitch();
}
bool CursorLibrary::inSimulator() const {
    return Pockle.Device.isSimulator();
}

void CursorLibrary::toFront() {
    _group->toFront();
}

void CursorLibrary::update(double) {
    toFront();
    if (!_disabled) {
        // Without a last position the cursor is woken once; recording one below keeps later frames
        // from waking it again.
        if (!_lastPosition) wakeUp();
        _lastPosition = getPosition();
    }
    // Repeated each frame, so the system pointer stays hidden even if something else has shown it
    // since.
    if (onDesktop() && !inSimulator()) engine::system::WindowControl::instance().setCursorVisible(false);
}

// ---- placing ----

void CursorLibrary::setPosition(double x, double y, bool noWake) {
    const auto& screen = display::Display::current();
    const double W = screen.actualContentWidth(), H = screen.actualContentHeight();
    const double X0 = screen.safeScreenOriginX(), Y0 = screen.safeScreenOriginY();
    // The image shown, on screen (the group's scale included), and where it sits in the group.
    double gw = 0, gh = 0, sx = 0, sy = 0;
    if (auto state = getState()) {
        const display::Bounds b = state->contentBounds();
        gw = b.width();
        gh = b.height();
        sx = state->x;
        sy = state->y;
    }
    // Keeps the whole image inside, not just the point. With X0 0, W 480, an image 16 wide and no
    // offset, x 3 has its left edge at -5 and becomes 8, and x 478 has its right edge at 486 and
    // becomes 472.
    if (x - gw / 2 + sx < X0) {
        x = gw / 2 - sx + X0;
    } else if (x + gw / 2 + sx > W + X0) {
        x = W - gw / 2 - sx + X0;
    }
    if (y - gh / 2 + sy < Y0) {
        y = gh / 2 - sy + Y0;
    } else if (y + gh / 2 + sy > H + Y0) {
        y = H - gh / 2 - sy + Y0;
    }
    if (!_disabled) {
        _group->x = x;
        _group->y = y;
        // The clamped point is compared, so pushing on against an edge does not count as a move.
        if (!noWake && (!_lastPosition || _lastPosition->x != x || _lastPosition->y != y)) wakeUp();
    }
    // Recorded even while disabled: getPosition then follows the input although the group stays
    // where it was.
    _position = Point{x, y};
    _lastPosition = Point{x, y};
}

// ---- states ----

void CursorLibrary::createState(const Json& definition) {
    if (!definition.is_object()) return;
    auto image = definition.find("image");
    auto name = definition.find("name");
    if (image == definition.end() || !image->is_string() || name == definition.end() || !name->is_string())
        return;
    auto object = display::Image::fromFile(image->get<std::string>(), kStateSize, kStateSize);
    if (auto offset = definition.find("offset"); offset != definition.end() && offset->is_object()) {
        // The offset is a share of the object's size: x 0.5 on an object 16 wide moves it by 8.
        object->x = object->width() * numberOr(*offset, "x", 0);
        object->y = object->height() * numberOr(*offset, "y", 0);
    }
    if (auto fill = definition.find("fillColour"); fill != definition.end() && fill->is_array()) {
        tint(object.get(), colourFrom(*fill));
    }
    addState(name->get<std::string>(), object);
}

void CursorLibrary::addState(std::string_view name, display::DisplayObjectPtr object) {
    if (!object) return;
    // The old object has to leave the group first; replacing the map entry alone would leave it on
    // screen.
    destroyState(name);
    // Only the current state shows; an added one waits for setState.
    object->isVisible = name == _currentState;
    _group->insert(object);
    _states[std::string(name)] = std::move(object);
}

void CursorLibrary::destroyState(std::string_view name) {
    // Destroying the current state leaves _currentState as it is. getState then finds no object,
    // sleep does nothing, and adding a state of that name shows it again.
    auto it = _states.find(name);
    if (it == _states.end()) return;
    it->second->removeSelf();
    _states.erase(it);
}

void CursorLibrary::setState(std::string_view name) {
    if (name == _currentState) return;
    if (auto it = _states.find(name); it != _states.end()) {
        for (auto& [stateName, object] : _states) object->isVisible = stateName == name;
        _currentState = std::string(name);
    }
    // Puts the alpha back to the idle value and ends a fade still running, so a change of image
    // does not wake the cursor.
    if (_idle) sleep(true);
    // The tint only: waking here would show the new image at full opacity on an idle cursor.
    if (_highlighted && _highlightColour) tintCurrent(*_highlightColour);
}

display::DisplayObjectPtr CursorLibrary::getState(std::optional<std::string_view> name) const {
    if (name) {
        if (auto it = _states.find(*name); it != _states.end()) return it->second;
    }
    auto it = _states.find(_currentState);
    return it == _states.end() ? nullptr : it->second;
}

bool CursorLibrary::hasCurrentState() const {
    return _states.find(_currentState) != _states.end();
}

void CursorLibrary::setScale(double scale) {
    _group->xScale = scale;
    _group->yScale = scale;
}

// ---- highlight ----

void CursorLibrary::tintCurrent(const Colour& colour) {
    if (auto state = getState()) tint(state.get(), colour);
}

void CursorLibrary::highlight() {
    // The flag is set even without a highlight colour; setState then tints nothing until there is
    // one.
    _highlighted = true;
    wakeUp();
    if (_highlightColour) tintCurrent(*_highlightColour);
}

void CursorLibrary::unhighlight() {
    _highlighted = false;
    tintCurrent({1, 1, 1, 1});
}

void CursorLibrary::setHighlightColour(double r, double g, double b, double a) {
    // Stores the colour only; the next highlight, or a setState to another name while highlighted,
    // applies it.
    _highlightColour = Colour{r, g, b, a};
}

// ---- idle ----

void CursorLibrary::cancelFade() {
    if (_fade) engine::runtime().transitions().cancel(*_fade);
    // Clearing the id marks that no fade is running, so a later cancel does not reach for an old
    // one.
    _fade.reset();
}

void CursorLibrary::cancelIdleTimer() {
    if (_idleTimer) engine::runtime().timers().cancel(*_idleTimer);
    _idleTimer.reset();
}

void CursorLibrary::sleep(bool immediately) {
    // With no image to fade, the cursor is not marked idle either.
    if (!hasCurrentState()) return;
    if (immediately) {
        // A fade started now would first read the full opacity back.
        cancelFade();
        _group->alpha = kIdleAlpha;
    } else if (!_idle) {
        // Asking again while idle does not restart the fade, since _idle is set as soon as the
        // fade begins.
        cancelFade();
        engine::TransitionParams params;
        params.time = _idleFadeOutTime;
        params.values = {{"alpha", kIdleAlpha}};
        params.onComplete = [this] { _fade.reset(); };
        _fade = engine::runtime().transitions().to(_group, std::move(params));
    }
    _idle = true;
}

void CursorLibrary::wakeUp() {
    // The alpha comes back even while disabled, but _idle then stays set, so a later wakeUp after
    // enable still starts the timer.
    if (hasCurrentState()) _group->alpha = 1;
    if (_idle && !_disabled) {
        cancelFade();
        cancelIdleTimer();
        _idle = false;
        startIdleTimer();
    }
}

void CursorLibrary::enableIdleTimer(std::optional<double> idleTime, std::optional<double> fadeTime) {
    cancelIdleTimer();
    // Makes the next update call wakeUp even if the cursor has not moved, provided it is enabled.
    _lastPosition.reset();
    _hideWhenIdle = true;
    if (idleTime) _idleTime = *idleTime;
    if (fadeTime) _idleFadeOutTime = *fadeTime;
}

void CursorLibrary::disableIdleTimer() {
    cancelIdleTimer();
    _hideWhenIdle = false;
}

void CursorLibrary::startIdleTimer() {
    // At most one timer runs: a second would have its id overwritten and could no longer be
    // cancelled.
    cancelIdleTimer();
    if (!_hideWhenIdle) return;
    _idleTimer = engine::runtime().timers().performWithDelay(_idleTime, [this](const Json&) {
        // The timer has fired, so its id is dropped before the fade begins.
        _idleTimer.reset();
        sleep();
    });
}

}  // namespace pockle
