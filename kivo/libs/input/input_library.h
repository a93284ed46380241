#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/runtime/events.h"

namespace pockle {

// Pockle.Input: logical buttons for players 1 to 4. Platform key, mouse and axis events only
// record raw phases; update() advances every button's state once per frame and announces each
// change as a "button" event, so everything polled later in the frame sees that frame's state.
// Input from a device whose player number lies outside 1 to 4 is ignored.
class InputLibrary {
  public:
    struct ButtonStates {
        std::string_view Released = "released";
        std::string_view JustPressed = "justPressed";
        std::string_view Pressed = "pressed";
        std::string_view JustReleased = "justReleased";
    };
    struct ButtonPhases {
        std::string_view Down = "down";
        std::string_view Up = "up";
    };
    struct MouseButtons {
        std::string_view Primary = "primary";
        std::string_view Secondary = "secondary";
        std::string_view Middle = "middle";
    };
    struct MouseScrolls {
        std::string_view Left = "scrollLeft";
        std::string_view Right = "scrollRight";
        std::string_view Up = "scrollUp";
        std::string_view Down = "scrollDown";
    };
    struct MouseScrollDirections {
        int Left = -1;
        int Right = 1;
        int Up = 1;
        int Down = -1;
    };
    struct ThumbSticks {
        std::string_view Left = "left";
        std::string_view Right = "right";
    };
    struct ControllerTypes {
        std::string_view Nimbus = "Nimbus";
        std::string_view SwitchPro = "Pro Controller";
    };
    // Pockle.Input.ButtonState.JustPressed and so on.
    const ButtonStates ButtonState{};
    const ButtonPhases ButtonPhase{};
    const MouseButtons MouseButton{};
    const MouseScrolls MouseScroll{};
    const MouseScrollDirections MouseScrollDirection{};
    const ThumbSticks ThumbStick{};
    const ControllerTypes ControllerType{};

    static constexpr int kMaxPlayers = 4;

    struct StickValues {
        double x = 0;
        double y = 0;
    };
    struct Sticks {
        StickValues left;
        StickValues right;
    };
    struct Point {
        double x = 0;
        double y = 0;
    };

    // The connected input devices as device records (descriptor, displayName, type,
    // playerNumber), and a way to make one vibrate. The engine's input service by default.
    struct DeviceSource {
        std::function<std::vector<Json>()> devices;
        std::function<bool(const std::string& descriptor)> vibrate;
    };

    static InputLibrary& instance();
    InputLibrary();

    // Starts listening to the "key", "mouse" and "axis" events and sets up fresh tables.
    void init(const Json& options = Json::object());
    // Tests: back to the state before init.
    void resetForTesting();
    // Stops listening; the tables stay.
    void destroy();
    const Json& options() const { return _options; }

    // Actions: an action name bound to buttons. An empty list removes the binding.
    void registerAction(std::string_view name, const std::vector<std::string>& buttons, int player = 1);
    void registerAction(std::string_view name, std::string_view button, int player = 1);
    // The bound list, else the name itself as a one-element list.
    std::vector<std::string> getAction(std::string_view name, int player = 1) const;
    // Every action whose list holds the button, else the button itself as a one-element list.
    std::vector<std::string> getActionsFromButton(std::string_view button, int player = 1) const;

    // Mapping: raw button name to the game's name, plus an optional "axis" record
    // {left: {x: axisNumber, y: axisNumber}, right: {...}}.
    void mapControls(const Json& mapping, int player = 1);
    // Always through player 1's mapping.
    std::string getMappedName(std::string_view button) const;

    void setButtonPhase(std::string_view button, std::string_view phase, int player = 1);
    std::optional<std::string> getButtonPhase(std::string_view button, int player = 1) const;
    bool isButtonInPhase(std::string_view button, std::string_view phase, int player = 1) const;

    // Maps the name; when the state changes, dispatches one "button" event per bound action
    // (before storing the new state).
    void setButtonState(std::string_view button, std::string_view state, int player = 1);
    // Nothing for a button never set.
    std::optional<std::string> getButtonState(std::string_view button, int player = 1) const;
    // True when any button of getAction(name) is in the state; no name asks for any button.
    bool isButtonInState(std::optional<std::string_view> name, std::string_view state, int player = 1) const;
    // The first button found in the state, nothing when none is.
    std::optional<std::string> isAnyButtonInState(std::string_view state, int player = 1) const;
    bool isButtonPressed(std::optional<std::string_view> name = std::nullopt, int player = 1) const;
    bool isButtonReleased(std::optional<std::string_view> name = std::nullopt, int player = 1) const;
    bool wasButtonJustPressed(std::optional<std::string_view> name = std::nullopt, int player = 1) const;
    bool wasButtonJustReleased(std::optional<std::string_view> name = std::nullopt, int player = 1) const;

    // The live record of "left" or "right": callers that hold it see later changes (and the core
    // may overwrite it). An unknown stick or player gives a detached zero record.
    StickValues& getStickValues(std::string_view stick, int player = 1);
    double getStickDistance(std::string_view stick, int player = 1);
    // Degrees clockwise from straight up, above 0 up to 360 (up is 360), plus the offset;
    // nothing at rest.
    std::optional<double> getStickAngle(std::string_view stick, double offset = 0, int player = 1);
    const Sticks* getSticks(int player = 1) const;

    // Nothing before the first mouse event.
    std::optional<Point> getMousePosition() const { return _mousePosition; }
    // The centre of the content area before the first mouse event.
    double getMouseX() const;
    double getMouseY() const;
    std::optional<double> getMouseScrollX() const;
    std::optional<double> getMouseScrollY() const;
    std::optional<int> getMouseScrollDirectionX() const;
    std::optional<int> getMouseScrollDirectionY() const;

    void shouldBackButtonBeCaught(bool caught) { _catchBackButton = caught; }
    bool shouldBackButtonBeCaught() const { return _catchBackButton; }

    // Devices. A device record's playerNumber, else the number its descriptor's digits form
    // (nothing without digits); 1 for a null device.
    std::optional<int> getPlayerNumberFromDevice(const Json& device) const;
    std::optional<Json> getDeviceFromPlayerNumber(int player = 1) const;
    std::optional<std::string> getControllerTypeFromPlayerNumber(int player = 1) const;
    void vibrateDevice(int player = 1);
    int getPlayerCount() const;
    void setDeviceSource(DeviceSource source);

    // Once per frame, before any other subsystem's update. The delta is not used.
    void update(double delta = 1);

    // The platform event handlers (also reached through the dispatcher after init). onKey
    // answers whether the key was consumed.
    bool onKey(const Json& event);
    void onMouse(const Json& event);
    void onAxis(const Json& event);

  private:
    struct PlayerTables {
        std::map<std::string, std::string, std::less<>> phases;
        std::map<std::string, std::string, std::less<>> states;
        std::map<std::string, std::vector<std::string>, std::less<>> actions;
        Json mapping = Json::object();
        Sticks sticks;
    };

    PlayerTables* tables(int player);
    const PlayerTables* tables(int player) const;
    int playerForEvent(const Json& event) const;
    void dispatchButton(std::string_view button, std::string_view raw, std::string_view state, int player);
    void removeListeners();

    Json _options = Json::object();
    std::array<PlayerTables, kMaxPlayers> _players;
    std::optional<Point> _mousePosition;
    std::optional<Point> _scroll;
    Point _scrollDirection;
    bool _catchBackButton = false;
    std::vector<engine::ListenerId> _listeners;
    DeviceSource _deviceSource;
    StickValues _detachedStick;
};

}  // namespace pockle
