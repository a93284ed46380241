/*
 * Turns key, mouse and axis events into button states and stick values for each player. The
 * listeners only record a button's phase, "down" or "up"; update, run once per frame, moves each
 * button's state one step towards its phase and announces each change as a "button" event. Actions
 * are names for groups of buttons, resolved both when asking for a state and when sending events.
 * Stick values skip this cycle: onAxis stores them and sends a "thumbstick" event at once. Players
 * count from 1, and a number out of range is ignored or gives no value.
 */
#include "kivo/libs/input/input_library.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"

namespace pockle {
namespace {

constexpr std::string_view kMouseButtons[] = {"primary", "secondary", "middle"};
constexpr std::string_view kScrollButtons[] = {"scrollLeft", "scrollRight", "scrollUp", "scrollDown"};

// The two "just" states last for one update each. A button held over several updates goes
// released, justPressed, pressed and stays there; once its phase is "up" it goes justReleased,
// then released. A button with no state yet counts as released when it goes down, but gives
// justReleased when its phase is "up".
std::string nextState(const std::optional<std::string>& state, bool down) {
    if (down) {
        if (!state || *state == "released") return "justPressed";
        if (*state == "justPressed" || *state == "justReleased") return "pressed";
        return *state;  // pressed stays
    }
    if (!state || *state == "justPressed" || *state == "pressed") return "justReleased";
    if (*state == "justReleased") return "released";
    return *state;  // released stays
}

// Event fields may be missing or of another type; both give the fallback instead of an exception
// from the JSON library.
double number(const Json& record, std::string_view key, double fallback = 0) {
    if (!record.is_object()) return fallback;
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

// Only a JSON true counts; a number such as 1 gives false.
bool flag(const Json& record, std::string_view key) {
    if (!record.is_object()) return false;
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

InputLibrary& InputLibrary::instance() {
    static InputLibrary library;
    return library;
}

// Devices and vibration go through two replaceable functions, so setDeviceSource can stand in for
// the engine's input. The device list is asked for again at each call, so plugged and unplugged
// devices show up without any caching here.
InputLibrary::InputLibrary() {
    _deviceSource.devices = [] {
        std::vector<Json> out;
        for (const auto& device : engine::input().devices()) out.push_back(device.toJson());
        return out;
    };
    _deviceSource.vibrate = [](const std::string& descriptor) { return engine::input().vibrate(descriptor); };
}

// Replaces every player's tables, so actions and mappings registered earlier are lost and have to
// be registered after this call.
void InputLibrary::init(const Json& options) {
    removeListeners();
    _options = options.is_object() ? options : Json::object();
    for (auto& p : _players) {
        p = PlayerTables{};
        // Mouse buttons start out released. Without a state, the "up" phase that each mouse event
        // records for an idle button would make the next update report justReleased for a button
        // nobody pressed.
        for (auto button : kMouseButtons) {
            p.states[std::string(button)] = "released";
            p.phases[std::string(button)] = "up";
        }
    }
    _mousePosition.reset();
    _scroll.reset();
    _scrollDirection = {};

    auto& events = engine::runtime().events();
    _listeners.push_back(events.addEventListener("key", [this](const Json& e) { return onKey(e); }));
    _listeners.push_back(events.addEventListener("mouse", [this](const Json& e) {
        onMouse(e);
        return false;
    }));
    _listeners.push_back(events.addEventListener("axis", [this](const Json& e) {
        onAxis(e);
        return false;
    }));
}

void InputLibrary::resetForTesting() {
    removeListeners();
    _options = Json::object();
    _players = {};
    _mousePosition.reset();
    _scroll.reset();
    _scrollDirection = {};
    _catchBackButton = false;
    // A temporary instance supplies the device functions its constructor sets, which undoes an
    // earlier setDeviceSource.
    _deviceSource = InputLibrary()._deviceSource;
    _detachedStick = {};
}

void InputLibrary::destroy() {
    removeListeners();
}

void InputLibrary::removeListeners() {
    for (auto id : _listeners) engine::runtime().events().removeEventListener(id);
    _listeners.clear();
}

// Maps player 1 to index 0 and so on. Callers must check for null, which is how an invalid player
// number is turned away throughout the class.
InputLibrary::PlayerTables* InputLibrary::tables(int player) {
    if (player < 1 || player > kMaxPlayers) return nullptr;
    return &_players[static_cast<std::size_t>(player - 1)];
}

const InputLibrary::PlayerTables* InputLibrary::tables(int player) const {
    if (player < 1 || player > kMaxPlayers) return nullptr;
    return &_players[static_cast<std::size_t>(player - 1)];
}

// ---- actions and mapping ----

void InputLibrary::registerAction(std::string_view name, const std::vector<std::string>& buttons,
                                  int player) {
    auto* p = tables(player);
    if (!p) return;
    // An empty list removes the action, after which its name stands for the button of the same
    // name again.
    if (buttons.empty()) {
        if (auto it = p->actions.find(name); it != p->actions.end()) p->actions.erase(it);
        return;
    }
    p->actions[std::string(name)] = buttons;
}

void InputLibrary::registerAction(std::string_view name, std::string_view button, int player) {
    registerAction(name, std::vector<std::string>{std::string(button)}, player);
}

// A name without an action is taken as a button's own name, so the state queries accept both
// actions and plain buttons.
std::vector<std::string> InputLibrary::getAction(std::string_view name, int player) const {
    if (const auto* p = tables(player)) {
        if (auto it = p->actions.find(name); it != p->actions.end()) return it->second;
    }
    return {std::string(name)};
}

// The reverse of getAction. With "jump" registered for "space" and "a", the button "a" gives
// "jump"; a button in no action gives its own name, so it still sends an event.
std::vector<std::string> InputLibrary::getActionsFromButton(std::string_view button, int player) const {
    std::vector<std::string> names;
    if (const auto* p = tables(player)) {
        for (const auto& [action, buttons] : p->actions) {
            if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) names.push_back(action);
        }
    }
    if (names.empty()) names.emplace_back(button);
    return names;
}

void InputLibrary::mapControls(const Json& mapping, int player) {
    if (auto* p = tables(player)) p->mapping = mapping.is_object() ? mapping : Json::object();
}

std::string InputLibrary::getMappedName(std::string_view button) const {
    const Json& mapping = _players[0].mapping;
    // The "axis" entry of a mapping describes the sticks for onAxis and is not a button's new
    // name.
    if (button != "axis") {
        auto it = mapping.find(button);
        if (it != mapping.end() && it->is_string()) return it->get<std::string>();
    }
    return std::string(button);
}

// ---- phases and states ----

void InputLibrary::setButtonPhase(std::string_view button, std::string_view phase, int player) {
    // Phases are kept under the button's name as the event gave it; mapping is applied only when
    // the state is read or set.
    if (auto* p = tables(player)) p->phases[std::string(button)] = std::string(phase);
}

std::optional<std::string> InputLibrary::getButtonPhase(std::string_view button, int player) const {
    const auto* p = tables(player);
    if (!p) return std::nullopt;
    auto it = p->phases.find(button);
    if (it == p->phases.end()) return std::nullopt;
    return it->second;
}

bool InputLibrary::isButtonInPhase(std::string_view button, std::string_view phase, int player) const {
    auto current = getButtonPhase(button, player);
    return current && *current == phase;
}

void InputLibrary::dispatchButton(std::string_view button, std::string_view raw, std::string_view state,
                                  int player) {
    // Guarded: a listener that throws must not leave the button half advanced.
    engine::runtime().events().dispatchGuarded(Json{
        {"name", "button"}, {"button", button}, {"raw", raw}, {"state", state}, {"playerNumber", player}});
}

// Sends one event per action of the button, then stores the state. If "a" belongs to "jump" and
// "confirm", two events go out, both with "a" as raw. A listener that asks for the state meanwhile
// still gets the previous one; the new one is in the event. Setting the state a button already has
// sends nothing.
void InputLibrary::setButtonState(std::string_view button, std::string_view state, int player) {
    if (!tables(player)) return;
    const std::string mapped = getMappedName(button);
    auto current = getButtonState(mapped, player);
    if (current && *current == state) return;
    for (const auto& action : getActionsFromButton(mapped, player))
        dispatchButton(action, mapped, state, player);
    // A listener may have reset the tables; look the player up again.
    if (auto* p = tables(player)) p->states[mapped] = std::string(state);
}

std::optional<std::string> InputLibrary::getButtonState(std::string_view button, int player) const {
    const auto* p = tables(player);
    if (!p) return std::nullopt;
    auto it = p->states.find(getMappedName(button));
    if (it == p->states.end()) return std::nullopt;
    return it->second;
}

bool InputLibrary::isButtonInState(std::optional<std::string_view> name, std::string_view state,
                                   int player) const {
    // Without a name any button of the player will do. An action matches as soon as one of its
    // buttons is in the state.
    if (!name) return isAnyButtonInState(state, player).has_value();
    for (const auto& button : getAction(*name, player)) {
        auto current = getButtonState(button, player);
        if (current && *current == state) return true;
    }
    return false;
}

std::optional<std::string> InputLibrary::isAnyButtonInState(std::string_view state, int player) const {
    const auto* p = tables(player);
    if (!p) return std::nullopt;
    for (const auto& [button, current] : p->states) {
        if (current == state) return button;
    }
    return std::nullopt;
}

// This and the next three queries each match exactly one state. In the update where a button goes
// down, the just-pressed query is true and this one is not; from the following update on it is the
// other way round.
bool InputLibrary::isButtonPressed(std::optional<std::string_view> name, int player) const {
    return isButtonInState(name, ButtonState.Pressed, player);
}
bool InputLibrary::isButtonReleased(std::optional<std::string_view> name, int player) const {
    return isButtonInState(name, ButtonState.Released, player);
}
bool InputLibrary::wasButtonJustPressed(std::optional<std::string_view> name, int player) const {
    return isButtonInState(name, ButtonState.JustPressed, player);
}
bool InputLibrary::wasButtonJustReleased(std::optional<std::string_view> name, int player) const {
    return isButtonInState(name, ButtonState.JustReleased, player);
}

// ---- sticks ----

InputLibrary::StickValues& InputLibrary::getStickValues(std::string_view stick, int player) {
    // The reference leads into the player's own table, so a caller that writes to it changes the
    // stick. An unknown stick or player gets a spare one instead, zeroed on each such call so that
    // nothing written to it earlier shows.
    auto* p = tables(player);
    if (p && stick == "left") return p->sticks.left;
    if (p && stick == "right") return p->sticks.right;
    _detachedStick = {};
    return _detachedStick;
}

double InputLibrary::getStickDistance(std::string_view stick, int player) {
    const StickValues& v = getStickValues(stick, player);
    // The length of the stick's vector: x 0.6 and y 0.8 give 1.
    return std::sqrt(v.x * v.x + v.y * v.y);
}

std::optional<double> InputLibrary::getStickAngle(std::string_view stick, double offset, int player) {
    const StickValues& v = getStickValues(stick, player);
    // A stick at rest has no direction, so it gives no value rather than an angle of 0.
    if (v.x == 0 && v.y == 0) return std::nullopt;
    const double a = std::atan2(v.y, v.x);
    const double b = (std::numbers::pi / 2 - a) * 180.0 / std::numbers::pi - 180.0;
    // Floored modulo: the result takes the divisor's sign.
    auto mod = [](double n, double d) { return n - d * std::floor(n / d); };
    // Brings the angle into 0 up to but not including 360; the next line then reverses its
    // direction. For x 1, y 0, b is -90, c is 270 and the result 90. For x 0, y 1 it is 180, for x
    // -1, y 0 it is 270, and for x 0, y -1 it is 360, not 0. The offset is added last, so the sum
    // can leave this range.
    const double c = mod(mod(b, 360.0) + 360.0, 360.0);
    return std::abs(c - 360.0) + offset;
}

const InputLibrary::Sticks* InputLibrary::getSticks(int player) const {
    const auto* p = tables(player);
    // Points at the live values, which later axis events change.
    return p ? &p->sticks : nullptr;
}

// ---- mouse ----

double InputLibrary::getMouseX() const {
    return _mousePosition ? _mousePosition->x : engine::display::Display::current().contentCenterX();
}
double InputLibrary::getMouseY() const {
    return _mousePosition ? _mousePosition->y : engine::display::Display::current().contentCenterY();
}

// No value until the first mouse event, as onMouse is what sets the scroll amounts.
std::optional<double> InputLibrary::getMouseScrollX() const {
    return _scroll ? std::optional<double>(_scroll->x) : std::nullopt;
}
std::optional<double> InputLibrary::getMouseScrollY() const {
    return _scroll ? std::optional<double>(_scroll->y) : std::nullopt;
}
std::optional<int> InputLibrary::getMouseScrollDirectionX() const {
    // The mouse position serves as the sign that a mouse event has arrived, since the direction
    // itself is 0 both before that and when nothing scrolls.
    return _mousePosition ? std::optional<int>(static_cast<int>(_scrollDirection.x)) : std::nullopt;
}
std::optional<int> InputLibrary::getMouseScrollDirectionY() const {
    return _mousePosition ? std::optional<int>(static_cast<int>(_scrollDirection.y)) : std::nullopt;
}

// ---- devices ----

std::optional<int> InputLibrary::getPlayerNumberFromDevice(const Json& device) const {
    // No device means player 1, and an explicit playerNumber wins over the descriptor. Otherwise
    // all digits of the descriptor are joined into one number: "Gamepad 2" gives 2, while "Pad 1
    // v3" gives 13.
    if (device.is_null()) return 1;
    if (!device.is_object()) return std::nullopt;
    if (auto it = device.find("playerNumber"); it != device.end() && it->is_number_integer()) {
        return it->get<int>();
    }
    auto it = device.find("descriptor");
    if (it == device.end() || !it->is_string()) return std::nullopt;
    std::string digits;
    for (char c : it->get<std::string>()) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    if (digits.empty()) return std::nullopt;
    // A descriptor with a long run of digits must not overflow; any such number is out of range.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 9) return INT_MAX;
    return digits.empty() ? 0 : std::stoi(digits);
}

void InputLibrary::setDeviceSource(DeviceSource source) {
    _deviceSource = std::move(source);
}

std::optional<Json> InputLibrary::getDeviceFromPlayerNumber(int player) const {
    if (!_deviceSource.devices) return std::nullopt;
    for (const Json& device : _deviceSource.devices()) {
        // A device without a playerNumber counts as 0 and so does not match a valid player.
        if (device.is_object() && device.value("playerNumber", 0) == player) return device;
    }
    return std::nullopt;
}

std::optional<std::string> InputLibrary::getControllerTypeFromPlayerNumber(int player) const {
    auto device = getDeviceFromPlayerNumber(player);
    if (!device) return std::nullopt;
    auto it = device->find("displayName");
    if (it == device->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Does nothing when the player has no device, the device has no descriptor or no vibrate function
// is set.
void InputLibrary::vibrateDevice(int player) {
    auto device = getDeviceFromPlayerNumber(player);
    if (!device || !_deviceSource.vibrate) return;
    auto it = device->find("descriptor");
    if (it != device->end() && it->is_string()) _deviceSource.vibrate(it->get<std::string>());
}

int InputLibrary::getPlayerCount() const {
    if (!_deviceSource.devices) return 0;
    // Counts distinct player numbers, so two devices of the same player count once.
    std::set<int> numbers;
    for (const Json& device : _deviceSource.devices()) {
        if (!device.is_object()) continue;
        auto it = device.find("playerNumber");
        if (it != device.end() && it->is_number_integer()) numbers.insert(it->get<int>());
    }
    return static_cast<int>(numbers.size());
}

// ---- platform events ----

int InputLibrary::playerForEvent(const Json& event) const {
    // An event without a device, or with one whose number cannot be told, belongs to player 1. A
    // number that is found but out of range is kept, and the event is then dropped by the tables
    // lookup.
    const Json device = event.is_object() && event.contains("device") ? event["device"] : Json();
    return getPlayerNumberFromDevice(device).value_or(1);
}

bool InputLibrary::onKey(const Json& event) {
    if (!event.is_object()) return false;
    auto keyIt = event.find("keyName");
    auto phaseIt = event.find("phase");
    if (keyIt == event.end() || !keyIt->is_string() || phaseIt == event.end() || !phaseIt->is_string())
        return false;
    const std::string key = keyIt->get<std::string>();
    setButtonPhase(key, phaseIt->get<std::string>(), playerForEvent(event));
    // The result is true only for the "back" key while catching it is switched on; the phase is
    // recorded either way.
    return _catchBackButton && key == "back";
}

void InputLibrary::onMouse(const Json& event) {
    if (!event.is_object()) return;
    _mousePosition = Point{number(event, "x"), number(event, "y")};
    const double scrollX = number(event, "scrollX");
    const double scrollY = number(event, "scrollY");
    _scrollDirection.x = scrollX > 0   ? MouseScrollDirection.Right
                         : scrollX < 0 ? MouseScrollDirection.Left
                                       : 0;
    _scrollDirection.y = scrollY > 0 ? MouseScrollDirection.Up : scrollY < 0 ? MouseScrollDirection.Down : 0;

    // A scroll counts only when its amount differs from the previous event's, so a plain movement
    // that repeats the old amount does not press again. If scrollY goes 0, 3, 3, 0, only the first
    // 3 presses: the second is unchanged and the last has no direction. The old amounts are
    // therefore replaced after this comparison.
    const bool scrolledX = _scroll ? scrollX != _scroll->x : scrollX != 0;
    const bool scrolledY = _scroll ? scrollY != _scroll->y : scrollY != 0;
    if (scrolledX && _scrollDirection.x != 0) {
        setButtonPhase(_scrollDirection.x < 0 ? MouseScroll.Left : MouseScroll.Right, ButtonPhase.Down);
    }
    if (scrolledY && _scrollDirection.y != 0) {
        setButtonPhase(_scrollDirection.y > 0 ? MouseScroll.Up : MouseScroll.Down, ButtonPhase.Down);
    }
    _scroll = Point{scrollX, scrollY};

    setButtonPhase(MouseButton.Primary,
                   flag(event, "isPrimaryButtonDown") ? ButtonPhase.Down : ButtonPhase.Up);
    setButtonPhase(MouseButton.Secondary,
                   flag(event, "isSecondaryButtonDown") ? ButtonPhase.Down : ButtonPhase.Up);
    setButtonPhase(MouseButton.Middle, flag(event, "isMiddleButtonDown") ? ButtonPhase.Down : ButtonPhase.Up);
}

void InputLibrary::onAxis(const Json& event) {
    if (!event.is_object()) return;
    const int player = playerForEvent(event);
    auto* p = tables(player);
    if (!p) return;
    // The axis comes either as an object with a number or as a bare number. Without one it stays
    // 0, which the default layout below does not use.
    int axisNumber = 0;
    if (auto it = event.find("axis"); it != event.end()) {
        if (it->is_object())
            axisNumber = static_cast<int>(number(*it, "number"));
        else if (it->is_number())
            axisNumber = it->get<int>();
    }
    const double value = number(event, "normalizedValue");

    const Json& mapping = p->mapping;
    auto axisIt = mapping.find("axis");
    // An axis mapping replaces the default layout completely. With left x on 1 and right x on 3,
    // axis 3 changes only the right stick. Without one, axes 1 and 3 set x and axes 2 and 4 set y,
    // on both sticks at once.
    if (axisIt != mapping.end() && axisIt->is_object()) {
        for (auto [name, stick] :
             {std::pair{"left", &p->sticks.left}, std::pair{"right", &p->sticks.right}}) {
            auto s = axisIt->find(name);
            if (s == axisIt->end() || !s->is_object()) continue;
            if (auto ax = s->find("x"); ax != s->end() && ax->is_number() && ax->get<int>() == axisNumber) {
                stick->x = value;
            }
            if (auto ay = s->find("y"); ay != s->end() && ay->is_number() && ay->get<int>() == axisNumber) {
                stick->y = value;
            }
        }
    } else if (axisNumber == 1 || axisNumber == 3) {
        p->sticks.left.x = p->sticks.right.x = value;
    } else if (axisNumber == 2 || axisNumber == 4) {
        p->sticks.left.y = p->sticks.right.y = value;
    }

    // Carries both sticks in full, so a listener need not remember the axis that did not move. It
    // is sent even when the axis matched nothing.
    engine::runtime().events().dispatchGuarded(
        Json{{"name", "thumbstick"},
             {"values",
              {{"left", {{"x", p->sticks.left.x}, {"y", p->sticks.left.y}}},
               {"right", {{"x", p->sticks.right.x}, {"y", p->sticks.right.y}}}}},
             {"player", player}});
}

// ---- per frame ----

void InputLibrary::update(double) {
    for (int player = 1; player <= kMaxPlayers; ++player) {
        // A "button" listener may record phases while we walk; work from a copy.
        const auto phases = _players[static_cast<std::size_t>(player - 1)].phases;
        for (const auto& [button, phase] : phases) {
            // A phase stays until another event changes it, so a held key is still "down" here in
            // each frame and its state can advance without new events. Other phases leave the
            // state as it is.
            if (phase != "down" && phase != "up") continue;
            auto state = getButtonState(button, player);
            std::string next = nextState(state, phase == "down");
            // A settled button, such as one released with its phase "up", is left alone. One
            // without a state is always set, even when it has just been seen for the first time.
            if (!state || next != *state) setButtonState(button, next, player);
        }
    }
    // A scroll has no release event, so the phase is lifted here once the press has run its
    // course. After a scroll the first update gives justPressed, the second gives pressed and sets
    // the phase to "up", the third gives justReleased and the fourth released.
    for (auto scroll : kScrollButtons) {
        auto state = getButtonState(scroll, 1);
        if (state && *state == "pressed") setButtonPhase(scroll, ButtonPhase.Up, 1);
    }
}

}  // namespace pockle
