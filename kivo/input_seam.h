#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"

// Stand-in for Pockle.Input until that library lands: what the core reads of logical input.
// The real library produces the "button" events itself during update; this one only answers
// with the state a test (or nothing) put in.
class InputSeam {
  public:
    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Stick {
        double x = 0;
        double y = 0;
    };

    virtual ~InputSeam() = default;

    virtual void init(const Json& options);
    virtual void update(double delta);
    virtual void shouldBackButtonBeCaught(bool caught);
    bool backButtonCaught() const { return _backButtonCaught; }

    // None before the mouse has first moved.
    virtual std::optional<Point> mousePosition() const;
    // The state of the first button mapped to the action: "justPressed", "pressed",
    // "justReleased" or "released".
    virtual std::string buttonState(std::string_view action) const;
    // Whether any button mapped to the action is in that state.
    virtual bool anyButtonInState(std::string_view action, std::string_view state) const;
    // Held: pressed or just pressed.
    virtual bool isHeld(std::string_view action) const;
    // 0 the left stick, 1 the right one.
    virtual Stick stick(int index) const;
    virtual void setStick(int index, Stick value);

    // Test controls.
    void setMousePosition(std::optional<Point> position) { _mouse = position; }
    void setButtonState(std::string_view action, std::string_view state);

  private:
    bool _backButtonCaught = false;
    std::optional<Point> _mouse;
    std::map<std::string, std::string, std::less<>> _states;
    Stick _sticks[2];
};
