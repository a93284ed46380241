#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input_device.h"
#include "engine/input/tap_detector.h"
#include "engine/json.h"

namespace engine {

struct MouseButtons {
    bool primary = false;
    bool secondary = false;
    bool middle = false;
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool command = false;
};

// Turns SDL input into engine events dispatched on runtime().events(), and lets tests and input
// scripts inject the very same events. Events, with "time" (the runtime clock) on each:
//   "mouse"  type ("move", "drag", "down", "up", "scroll"), x, y (content units),
//            isPrimaryButtonDown, isSecondaryButtonDown, isMiddleButtonDown,
//            scrollX, scrollY (wheel amounts of this event, positive right and up; else 0)
//   "touch"  id, phase ("began", "moved", "ended", "cancelled"), x, y, xStart, yStart. Fingers
//            give touches; so does the primary mouse button, under the id kMouseTouchId.
//   "tap"    numTaps, x, y: after a touch that ended as a tap (see TapDetector)
//   "key"    keyName (key_names.h), phase ("down", "up"), isShiftDown, isCtrlDown, isAltDown,
//            isCommandDown, device (InputDevice::toJson). Controller buttons are keys too, named
//            as in key_names.h, with the controller as device. Auto-repeat is not reported.
//   "axis"   axis {number, type}, normalizedValue (-1..1; triggers 0..1), device
//   "inputDeviceStatus"  device, connected (true or false); also (connected true) when a pad's
//            mapping changes, with its new name and the same player number
class InputEvents {
  public:
    // Window coordinates (SDL's, in points) to content units; identity until the app sets one.
    using ContentTransform = std::function<std::pair<double, double>(double windowX, double windowY)>;

    using MouseButtons = engine::MouseButtons;
    using KeyModifiers = engine::KeyModifiers;

    static constexpr std::int64_t kMouseTouchId = -1;

    InputEvents();
    ~InputEvents();
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    void setContentTransform(ContentTransform transform);
    // Tests: no transform, devices, held buttons or touches; the window size and pointer as at start.
    void resetForTesting();
    // Fingers arrive as fractions of the window; resize events keep this up to date.
    void setWindowSize(int width, int height);

    // The app passes every SDL event; what is not input is ignored.
    void handleSdlEvent(const SDL_Event& event);

    // Starts SDL's controller subsystem and adds the controller mappings of each file that exists
    // (SDL's mapping database format); a file SDL cannot read prints one line. Pads plugged in
    // now or later arrive as SDL events: each opened one becomes a device with the lowest free
    // player number, and leaves again when unplugged. false (one line) when SDL cannot start it.
    bool startControllers(const std::vector<std::filesystem::path>& mappingFiles);
    // Closes the opened pads, forgets their devices and stops the subsystem (before SDL_Quit).
    void stopControllers();
    // Where a mapping database may lie: the resource directory's "gamecontrollerdb.txt", then
    // the system's.
    static std::vector<std::filesystem::path> defaultMappingFiles();

    // In content units; the buttons are the state after this event.
    void injectMouse(double x, double y, MouseButtons buttons = {}, double scrollX = 0, double scrollY = 0);
    // phase "began", "moved", "ended" or "cancelled"; anything else prints a line and is dropped.
    void injectTouch(std::int64_t id, std::string_view phase, double x, double y);
    // phase "down" or "up".
    void injectKey(std::string_view keyName, std::string_view phase, KeyModifiers modifiers = {});
    // The device is the connected controller of that player, else a stand-in "Gamepad <n>".
    void injectControllerButton(std::string_view buttonName, std::string_view phase, int playerNumber = 1);
    void injectAxis(int axisNumber, double normalizedValue, int playerNumber = 1);
    void injectTap(double x, double y, int numTaps = 1);

    // Connected controllers, in the order they came.
    const std::vector<InputDevice>& devices() const { return _devices; }
    const InputDevice* deviceForPlayer(int playerNumber) const;
    // A device without a player number gets the lowest free one, without a descriptor
    // "Gamepad <n>". Dispatches "inputDeviceStatus".
    void connectDevice(InputDevice device);
    bool disconnectDevice(std::string_view descriptor);
    // false when the device is unknown or cannot rumble.
    bool vibrate(std::string_view descriptor);

    MouseButtons mouseButtons() const { return _buttons; }

  private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const;
    };
    using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

    std::pair<double, double> toContent(double windowX, double windowY) const;
    void emitMouse(double x, double y, MouseButtons buttons, double scrollX, double scrollY, bool touches);
    void emitTouch(std::int64_t id, std::string_view phase, double x, double y);
    void emitKey(std::string_view keyName, std::string_view phase, KeyModifiers modifiers,
                 const Json& device);
    void emitAxis(int axisNumber, double value, const Json& device, const std::string& deviceKey);
    Json deviceJsonForInstance(int instanceId) const;
    Json standInForPlayer(int playerNumber) const;
    int lowestFreePlayer() const;
    void controllerAdded(int deviceIndex);
    void controllerRemoved(int instanceId);
    void controllerRemapped(int instanceId);

    ContentTransform _transform;
    int _windowWidth = 320;
    int _windowHeight = 480;
    MouseButtons _buttons;
    double _mouseX = 0;
    double _mouseY = 0;
    TapDetector _taps;
    std::map<std::int64_t, std::pair<double, double>> _touchStarts;
    std::vector<InputDevice> _devices;
    std::map<int, Controller> _controllers;  // by instance id
    std::set<std::string> _triggersDown;     // device descriptor + axis
    bool _controllersStarted = false;
};

// The process-wide input.
InputEvents& input();

}  // namespace engine
