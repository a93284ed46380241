#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/display_object.h"
#include "engine/display/group.h"
#include "engine/json.h"
#include "engine/runtime/timers.h"
#include "engine/runtime/transitions.h"

namespace pockle {

// Pockle.Cursor: the software pointer steered by the mouse, a controller or a remote. One group
// kept on top of the display list with one display object per state, tinted while highlighted,
// faded to 0.01 (invisible, still on the list) after idleTime without waking, held inside the
// safe area. Off for good on phones and tablets.
//
// Seen only when enabled, shown and awake; the three are independent.
class CursorLibrary {
  public:
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    using Colour = std::array<double, 4>;

    static constexpr double kIdleAlpha = 0.01;

    static CursorLibrary& instance();
    CursorLibrary();
    ~CursorLibrary();

    // Options: highlightColour [r, g, b, a?] (0 to 1), hideWhenIdle, idleTime (3000 ms when
    // unset), idleFadeOutTime (250 ms when unset). Creates the hidden group at the content
    // centre with the "default" state, a circle of radius 5.
    void init(const Json& options = Json::object());
    // Forgets the states and removes the group.
    void destroy();
    const Json& options() const { return _options; }

    void hide();
    // Not on mobile, nor while disabled.
    void show();
    bool isVisible() const;
    // Not on mobile; does not show the cursor.
    void enable();
    void disable();
    bool isEnabled() const { return !_disabled; }

    bool onMobile() const;
    bool onDesktop() const;
    bool onConsole() const;
    bool inSimulator() const;

    void toFront();
    // Once per frame: on top, wakes after init or enableIdleTimer, records the position.
    void update(double delta = 1);

    // Clamped into the safe area. While disabled only records the point. Wakes the cursor when
    // the point moved, unless noWake.
    void setPosition(double x, double y, bool noWake = false);
    // The recorded position (the group's before the first setPosition).
    Point getPosition() const { return _position ? *_position : Point{_group->x, _group->y}; }

    // {name, image, offset {x, y}, fillColour [r, g, b, a?]}; without an image adds nothing.
    void createState(const Json& definition);
    // Replaces a state of that name. The new object shows only when it is the current state.
    void addState(std::string_view name, engine::display::DisplayObjectPtr object);
    void destroyState(std::string_view name);
    // An unknown name leaves the shown image alone. Either way re-applies the idle opacity and
    // the highlight tint.
    void setState(std::string_view name);
    // The named state's object; the current one's for no name or an unknown name.
    engine::display::DisplayObjectPtr getState(std::optional<std::string_view> name = std::nullopt) const;
    const std::string& getCurrentState() const { return _currentState; }

    void setScale(double scale);

    void highlight();
    void unhighlight();
    bool isHighlighted() const { return _highlighted; }
    void setHighlightColour(double r, double g, double b, double a = 1);
    std::optional<Colour> getHighlightColour() const { return _highlightColour; }

    void sleep(bool immediately = false);
    void wakeUp();
    bool isIdle() const { return _idle; }
    bool isAwake() const { return !_idle; }

    void enableIdleTimer(std::optional<double> idleTime = std::nullopt,
                         std::optional<double> fadeTime = std::nullopt);
    void disableIdleTimer();
    bool isIdleTimerEnabled() const { return _hideWhenIdle; }
    void startIdleTimer();

    const std::shared_ptr<engine::display::Group>& group() const { return _group; }

  private:
    bool hasCurrentState() const;
    void cancelFade();
    void cancelIdleTimer();
    void tintCurrent(const Colour& colour);

    Json _options = Json::object();
    bool _hideWhenIdle = false;
    double _idleTime = 3000;
    double _idleFadeOutTime = 250;

    std::shared_ptr<engine::display::Group> _group;
    std::map<std::string, engine::display::DisplayObjectPtr, std::less<>> _states;
    std::string _currentState;
    bool _disabled = false;
    bool _highlighted = false;
    std::optional<Colour> _highlightColour;
    bool _idle = false;
    std::optional<engine::TransitionId> _fade;
    std::optional<engine::TimerId> _idleTimer;
    std::optional<Point> _position;
    std::optional<Point> _lastPosition;
};

}  // namespace pockle
