/*
 * Turns SDL events and injected input into the JSON events that game listeners receive, and keeps
 * the list of connected devices. handleSdlEvent translates raw events and the inject methods take
 * ready values; most of both end in the same emit methods, which compare with the stored state,
 * update it and dispatch. A mouse press can thus also produce a touch, a touch a tap, and a
 * trigger axis a key. Controllers are tracked by SDL instance for SDL's events and by descriptor
 * for listeners.
 */
#include "engine/input/input_events.h"

#include <algorithm>
#include <cmath>

#include "engine/files/files.h"
#include "engine/input/key_names.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {

constexpr double kTriggerPressed = 0.5;

void dispatch(Json event) {
    event["time"] = runtime().timeMs();
    // Input arrives from the loop: a listener that throws must not end the game.
    runtime().events().dispatchGuarded(event);
}

Json keyboardDevice() {
    return InputDevice{.descriptor = "Keyboard", .displayName = "Keyboard", .type = "keyboard"}.toJson();
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, so the clamp brings it back to
// exactly -1.
double normalizeAxis(Sint16 raw) {
    return std::clamp(static_cast<double>(raw) / 32767.0, -1.0, 1.0);
}

}  // namespace

void InputEvents::ControllerCloser::operator()(SDL_GameController* c) const {
    if (c) SDL_GameControllerClose(c);
}

InputEvents::InputEvents() = default;
InputEvents::~InputEvents() = default;

// Goes back to a 320 by 480 window with no transform, buttons, touches or devices.
// _controllersStarted keeps its value, because the SDL subsystem is not stopped here.
void InputEvents::resetForTesting() {
    _transform = nullptr;
    _windowWidth = 320;
    _windowHeight = 480;
    _buttons = {};
    _mouseX = 0;
    _mouseY = 0;
    _taps = TapDetector();
    _touchStarts.clear();
    _devices.clear();
    _controllers.clear();
    _triggersDown.clear();
}

void InputEvents::setContentTransform(ContentTransform transform) {
    _transform = std::move(transform);
}

// A zero or negative size is ignored and the last good one stays, since finger positions are
// scaled by it.
void InputEvents::setWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        _windowWidth = width;
        _windowHeight = height;
    }
}

// Without a transform, window coordinates are used as content coordinates.
std::pair<double, double> InputEvents::toContent(double windowX, double windowY) const {
    if (_transform) return _transform(windowX, windowY);
    return {windowX, windowY};
}

void InputEvents::handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            auto [x, y] = toContent(event.motion.x, event.motion.y);
            emitMouse(x, y, _buttons, 0, 0, event.motion.which != SDL_TOUCH_MOUSEID);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // The change is made on a copy because emitMouse finds presses and releases by
            // comparing with _buttons. Writing to _buttons here would turn a "down" into a "move"
            // or "drag".
            MouseButtons b = _buttons;
            if (event.button.button == SDL_BUTTON_LEFT)
                b.primary = down;
            else if (event.button.button == SDL_BUTTON_RIGHT)
                b.secondary = down;
            else if (event.button.button == SDL_BUTTON_MIDDLE)
                b.middle = down;
            else
                break;
            auto [x, y] = toContent(event.button.x, event.button.y);
            // Touches made by SDL from fingers already came as fingers.
            emitMouse(x, y, b, 0, 0, event.button.which != SDL_TOUCH_MOUSEID);
            break;
        }
        case SDL_MOUSEWHEEL: {
            double sx = event.wheel.preciseX;
            double sy = event.wheel.preciseY;
            // SDL reports flipped wheels with both signs reversed, so negating them restores the
            // usual direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                sx = -sx;
                sy = -sy;
            }
            // The wheel scrolls at the last known pointer position, with the buttons as they are.
            emitMouse(_mouseX, _mouseY, _buttons, sx, sy, false);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window. In a 320 by 480 window, (0.5,
            // 0.25) becomes (160, 120) before the content transform.
            auto [x, y] = toContent(event.tfinger.x * _windowWidth, event.tfinger.y * _windowHeight);
            const char* phase = event.type == SDL_FINGERDOWN ? "began"
                                : event.type == SDL_FINGERUP ? "ended"
                                                             : "moved";
            emitTouch(static_cast<std::int64_t>(event.tfinger.fingerId), phase, x, y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one "down", not a stream of them.
            if (event.key.repeat) break;
            std::string name = keyNameForSdlKey(event.key.keysym.sym);
            // Keys without a name are dropped quietly here; emitKey would print an error for them.
            if (name.empty()) break;
            Uint16 mod = event.key.keysym.mod;
            KeyModifiers m{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
                           (mod & KMOD_GUI) != 0};
            emitKey(name, event.type == SDL_KEYDOWN ? "down" : "up", m, keyboardDevice());
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::string name =
                controllerButtonName(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (name.empty()) break;
            emitKey(name, event.type == SDL_CONTROLLERBUTTONDOWN ? "down" : "up", {},
                    deviceJsonForInstance(event.cbutton.which));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Json device = deviceJsonForInstance(event.caxis.which);
            // SDL counts axes from 0 and listeners from 1, so the triggers, 4 and 5 in SDL, become
            // 5 and 6.
            emitAxis(event.caxis.axis + 1, normalizeAxis(event.caxis.value), device,
                     device["descriptor"].get<std::string>());
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added controller this field is a device index; for removed and remapped ones
            // it is the instance id. The two must not be mixed up.
            controllerAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMAPPED:
            controllerRemapped(event.cdevice.which);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED)
                setWindowSize(event.window.data1, event.window.data2);
            break;
        default:
            break;
    }
}

// Picks one type per event in the order scroll, down, up, drag, move. With primary held, pressing
// secondary gives "down", releasing it gives "up", and further movement gives "drag". If one call
// both presses and releases buttons, "down" wins.
void InputEvents::emitMouse(double x, double y, MouseButtons buttons, double scrollX, double scrollY,
                            bool touches) {
    MouseButtons before = _buttons;
    bool moved = x != _mouseX || y != _mouseY;
    // Stored before dispatching, so a listener that injects more mouse input is compared with this
    // event and not the one before it.
    _buttons = buttons;
    _mouseX = x;
    _mouseY = y;
    bool anyDown = buttons.primary || buttons.secondary || buttons.middle;
    const char* type = "move";
    if (scrollX != 0 || scrollY != 0)
        type = "scroll";
    else if ((buttons.primary && !before.primary) || (buttons.secondary && !before.secondary) ||
             (buttons.middle && !before.middle))
        type = "down";
    else if ((!buttons.primary && before.primary) || (!buttons.secondary && before.secondary) ||
             (!buttons.middle && before.middle))
        type = "up";
    else if (anyDown)
        type = "drag";
    dispatch(Json{{"name", "mouse"},
                  {"type", type},
                  {"x", x},
                  {"y", y},
                  {"isPrimaryButtonDown", buttons.primary},
                  {"isSecondaryButtonDown", buttons.secondary},
                  {"isMiddleButtonDown", buttons.middle},
                  {"scrollX", scrollX},
                  {"scrollY", scrollY}});
    if (!touches) return;
    // The primary button acts as a finger with a fixed id. A press or release at a new position
    // gives just "began" or "ended" there, with no separate "moved".
    if (buttons.primary && !before.primary)
        emitTouch(kMouseTouchId, "began", x, y);
    else if (buttons.primary && moved)
        emitTouch(kMouseTouchId, "moved", x, y);
    else if (!buttons.primary && before.primary)
        emitTouch(kMouseTouchId, "ended", x, y);
}

// Feeds the tap detector first, then dispatches the touch and, when the detector reports a count
// at the end of a touch, a tap after it. An unknown phase is reported and changes nothing.
void InputEvents::emitTouch(std::int64_t id, std::string_view phase, double x, double y) {
    double now = runtime().timeMs();
    std::optional<int> tap;
    if (phase == "began") {
        _touchStarts[id] = {x, y};
        _taps.began(id, x, y, now);
    } else if (phase == "moved") {
        _taps.moved(id, x, y);
    } else if (phase == "ended") {
        tap = _taps.ended(id, x, y, now);
    } else if (phase == "cancelled") {
        _taps.cancelled(id);
    } else {
        print("Input error: unknown touch phase \"" + std::string(phase) + "\"");
        return;
    }
    // A touch we never saw begin starts where it is.
    auto start = _touchStarts.try_emplace(id, x, y).first->second;
    if (phase == "ended" || phase == "cancelled") _touchStarts.erase(id);
    dispatch(Json{{"name", "touch"},
                  {"id", id},
                  {"phase", phase},
                  {"x", x},
                  {"y", y},
                  {"xStart", start.first},
                  {"yStart", start.second}});
    if (tap) dispatch(Json{{"name", "tap"}, {"numTaps", *tap}, {"x", x}, {"y", y}});
}

// Keyboard keys, controller buttons, triggers and injected keys all pass through here, so the name
// and phase are checked in one place.
void InputEvents::emitKey(std::string_view keyName, std::string_view phase, KeyModifiers m,
                          const Json& device) {
    if (keyName.empty() || (phase != "down" && phase != "up")) {
        print("Input error: bad key \"" + std::string(keyName) + "\" " + std::string(phase));
        return;
    }
    dispatch(Json{{"name", "key"},
                  {"keyName", keyName},
                  {"phase", phase},
                  {"isShiftDown", m.shift},
                  {"isCtrlDown", m.ctrl},
                  {"isAltDown", m.alt},
                  {"isCommandDown", m.command},
                  {"device", device}});
}

// Sends the axis event for every value, then a key event when a trigger crosses the pressed
// threshold. Trigger values 0.2, 0.6, 0.9, 0.3 give "down" at 0.6 and "up" at 0.3, and no key
// event for the other two.
void InputEvents::emitAxis(int axisNumber, double value, const Json& device, const std::string& deviceKey) {
    dispatch(Json{{"name", "axis"},
                  {"axis", {{"number", axisNumber}, {"type", controllerAxisName(axisNumber)}}},
                  {"normalizedValue", value},
                  {"device", device}});
    if (axisNumber != 5 && axisNumber != 6) return;
    // Triggers also work as buttons, so bindings can name them.
    std::string key = deviceKey + "/" + std::to_string(axisNumber);
    bool wasDown = _triggersDown.contains(key);
    bool isDown = value >= kTriggerPressed;
    if (wasDown == isDown) return;
    if (isDown)
        _triggersDown.insert(key);
    else
        _triggersDown.erase(key);
    emitKey(axisNumber == 5 ? "leftShoulderButton2" : "rightShoulderButton2", isDown ? "down" : "up", {},
            device);
}

// Injected positions are already content coordinates, so toContent is not applied. Passing true
// for touches makes the primary button produce touches as a real mouse does.
void InputEvents::injectMouse(double x, double y, MouseButtons buttons, double scrollX, double scrollY) {
    emitMouse(x, y, buttons, scrollX, scrollY, true);
}

void InputEvents::injectTouch(std::int64_t id, std::string_view phase, double x, double y) {
    emitTouch(id, phase, x, y);
}

void InputEvents::injectKey(std::string_view keyName, std::string_view phase, KeyModifiers modifiers) {
    emitKey(keyName, phase, modifiers, keyboardDevice());
}

void InputEvents::injectControllerButton(std::string_view buttonName, std::string_view phase,
                                         int playerNumber) {
    emitKey(buttonName, phase, {}, standInForPlayer(playerNumber));
}

// When the player has a connected device its descriptor is used, so injected and real trigger
// values share one pressed state.
void InputEvents::injectAxis(int axisNumber, double normalizedValue, int playerNumber) {
    Json device = standInForPlayer(playerNumber);
    emitAxis(axisNumber, std::clamp(normalizedValue, -1.0, 1.0), device,
             device["descriptor"].get<std::string>());
}

// Sends the tap alone, without touch events or the tap detector. Counts below 1 become 1.
void InputEvents::injectTap(double x, double y, int numTaps) {
    dispatch(Json{{"name", "tap"}, {"numTaps", std::max(1, numTaps)}, {"x", x}, {"y", y}});
}

// The pointer leads into _devices, so it must not be kept across a connect or disconnect.
const InputDevice* InputEvents::deviceForPlayer(int playerNumber) const {
    for (const auto& d : _devices)
        if (d.playerNumber == playerNumber) return &d;
    return nullptr;
}

// Gives the record of the player's connected device, or a made-up gamepad when there is none. The
// made-up one is not added to _devices, and numbers below 1 become 1.
Json InputEvents::standInForPlayer(int playerNumber) const {
    if (const InputDevice* d = deviceForPlayer(playerNumber)) return d->toJson();
    int n = std::max(1, playerNumber);
    return InputDevice{.descriptor = "Gamepad " + std::to_string(n),
                       .displayName = "Gamepad",
                       .type = "gamepad",
                       .playerNumber = n}
        .toJson();
}

Json InputEvents::deviceJsonForInstance(int instanceId) const {
    for (const auto& d : _devices)
        if (d.instanceId == instanceId) return d.toJson();
    // A controller we were not told about: no player number, so listeners take player 1.
    return InputDevice{.descriptor = "Gamepad", .displayName = "Gamepad", .type = "gamepad"}.toJson();
}

// Ends because _devices is finite: with players 1 and 3 taken, it returns 2.
int InputEvents::lowestFreePlayer() const {
    for (int n = 1;; ++n)
        if (!deviceForPlayer(n)) return n;
}

void InputEvents::connectDevice(InputDevice device) {
    // The number is settled before the descriptor, which is built from it when empty.
    if (device.playerNumber <= 0) device.playerNumber = lowestFreePlayer();
    if (device.descriptor.empty()) device.descriptor = "Gamepad " + std::to_string(device.playerNumber);
    if (device.type.empty()) device.type = "gamepad";
    if (device.displayName.empty()) device.displayName = "Gamepad";
    // Reconnecting under the same descriptor replaces the old record.
    std::erase_if(_devices, [&](const InputDevice& d) { return d.descriptor == device.descriptor; });
    _devices.push_back(device);
    // Sent once the record is stored, so a listener can already look the device up.
    dispatch(Json{{"name", "inputDeviceStatus"}, {"device", device.toJson()}, {"connected", true}});
}

bool InputEvents::disconnectDevice(std::string_view descriptor) {
    auto it = std::find_if(_devices.begin(), _devices.end(),
                           [&](const InputDevice& d) { return d.descriptor == descriptor; });
    if (it == _devices.end()) return false;
    // Copied because the erase destroys the record, while the cleanup and the event still need it.
    InputDevice gone = *it;
    _devices.erase(it);
    if (gone.instanceId >= 0) _controllers.erase(gone.instanceId);
    // Without this, a gamepad returning under the same descriptor could have its first trigger
    // press ignored as already down. The slash keeps "Gamepad 1" from matching "Gamepad 10/5".
    std::erase_if(_triggersDown, [&](const std::string& k) { return k.starts_with(gone.descriptor + "/"); });
    dispatch(Json{{"name", "inputDeviceStatus"}, {"device", gone.toJson()}, {"connected", false}});
    return true;
}

// Runs both motors at full strength for 300 ms. Gives false for an unknown descriptor, a device
// with no opened controller, or when SDL refuses.
bool InputEvents::vibrate(std::string_view descriptor) {
    for (const auto& d : _devices) {
        if (d.descriptor != descriptor) continue;
        auto it = _controllers.find(d.instanceId);
        if (it == _controllers.end()) return false;
        return SDL_GameControllerRumble(it->second.get(), 0xFFFF, 0xFFFF, 300) == 0;
    }
    return false;
}

void InputEvents::controllerAdded(int deviceIndex) {
    Controller c(SDL_GameControllerOpen(deviceIndex));
    if (!c) {
        print(std::string("Input error: cannot open controller: ") + SDL_GetError());
        return;
    }
    // The device index can shift as controllers come and go, so the instance id is what gets
    // stored.
    int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
    for (const auto& d : _devices)
        if (d.instanceId == instance) return;  // SDL reports controllers present at start twice
    InputDevice device;
    device.playerNumber = lowestFreePlayer();
    device.descriptor = "Gamepad " + std::to_string(device.playerNumber);
    const char* name = SDL_GameControllerName(c.get());
    device.displayName = name ? name : "Gamepad";
    device.type = "gamepad";
    device.instanceId = instance;
    // SDL counts players from 0, so player 1 is index 0.
    SDL_GameControllerSetPlayerIndex(c.get(), device.playerNumber - 1);
    // Stored before the device is announced, so a listener can call vibrate as soon as it hears of
    // the connection.
    _controllers[instance] = std::move(c);
    connectDevice(device);
}

void InputEvents::controllerRemoved(int instanceId) {
    for (const auto& d : _devices) {
        if (d.instanceId == instanceId) {
            // disconnectDevice takes a view and erases this record, so the descriptor needs its
            // own copy. The loop must also end there, as _devices has changed.
            std::string descriptor = d.descriptor;
            disconnectDevice(descriptor);
            return;
        }
    }
}

// A new mapping can change the controller's name, so the record is updated and announced again as
// connected. Controllers not opened here are ignored.
void InputEvents::controllerRemapped(int instanceId) {
    auto opened = _controllers.find(instanceId);
    if (opened == _controllers.end()) return;
    for (auto& d : _devices) {
        if (d.instanceId != instanceId) continue;
        const char* name = SDL_GameControllerName(opened->second.get());
        d.displayName = name ? name : "Gamepad";
        dispatch(Json{{"name", "inputDeviceStatus"}, {"device", d.toJson()}, {"connected", true}});
        return;
    }
}

// Repeated calls succeed without reading the mapping files again. A mapping file that SDL cannot
// read is reported but does not make the start fail.
bool InputEvents::startControllers(const std::vector<std::filesystem::path>& mappingFiles) {
    if (_controllersStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        print(std::string("Input error: cannot start game controllers: ") + SDL_GetError());
        return false;
    }
    _controllersStarted = true;
    for (const auto& file : mappingFiles) {
        std::error_code ec;
        // With the error code form, a path that cannot be checked is skipped like a missing one
        // instead of throwing.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        if (SDL_GameControllerAddMappingsFromFile(file.string().c_str()) < 0)
            print("Input error: cannot read controller mappings " + file.string() + ": " + SDL_GetError());
    }
    return true;
}

void InputEvents::stopControllers() {
    if (!_controllersStarted) return;
    // SDL frees every controller when the subsystem stops; ours must be closed first.
    _controllers.clear();
    // Injected devices have instance -1 and stay. The SDL ones are dropped without an
    // inputDeviceStatus event.
    std::erase_if(_devices, [](const InputDevice& d) { return d.instanceId >= 0; });
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _controllersStarted = false;
}

// Candidate places, which need not exist: startControllers passes over the missing ones.
std::vector<std::filesystem::path> InputEvents::defaultMappingFiles() {
    return {files::directory(files::Base::Resource) / "gamecontrollerdb.txt",
            "/usr/local/share/sdl2/gamecontrollerdb.txt", "/usr/share/sdl2/gamecontrollerdb.txt"};
}

// The one shared instance, built on the first call.
InputEvents& input() {
    static InputEvents events;
    return events;
}

}  // namespace engine
