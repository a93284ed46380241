#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/circle.h"
#include "engine/display/group.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "engine/runtime/transitions.h"

// One notification: a box of text that drops in at the top of the screen when its show trigger
// fires, at most once per slot, and slides out when its clear trigger fires or it is pressed.
class Notification {
  public:
    struct Hooks {
        // The layer it lives in and whether that layer is visible.
        engine::display::Group* layer = nullptr;
        std::function<bool()> layerVisible;
        // Nudges every other visible notification that is not clearing down.
        std::function<void()> nudgeOthersDown;
        // Its slide-out has ended: the owner drops it.
        std::function<void(Notification&)> finished;
    };

    Notification(Json params, Hooks hooks);
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // Cancels its timers and transitions, removes its group and stops listening.
    void destroy();

    // Without force, only when mayShow says so.
    void show(bool force = false);
    void hide();
    void clear();
    bool mayShow() const;
    bool isVisible() const { return _visible; }
    bool isClearing() const { return _clearing; }
    const std::string& getID() const { return _id; }
    const engine::display::GroupPtr& getVisual() const { return _group; }
    const Json& params() const { return _params; }
    void toFront();
    bool pointInBounds(double x, double y) const;
    bool input(const Json& event);
    void nudgeDown();
    void nudgeUp();
    bool isNudging() const { return _nudge.has_value(); }
    void update() {}
    bool kivo(const Json& event);

  private:
    void nudge(double direction);
    bool triggerMatches(std::string_view key, const Json& value) const;
    bool flagMatches(const Json& record, const Json& event) const;
    void record(std::string_view flag) const;

    Json _params;
    Hooks _hooks;
    std::string _id;
    engine::display::GroupPtr _group;
    std::shared_ptr<engine::display::RoundedRect> _box;
    std::shared_ptr<engine::display::Text> _text;
    std::shared_ptr<engine::display::Circle> _closeMark;
    std::shared_ptr<engine::display::Text> _closeText;
    bool _visible = false;
    bool _clearing = false;
    bool _pressed = false;
    bool _shownOnce = false;
    std::optional<bool> _visibleBeforePhoto;
    std::optional<engine::TimerId> _delayTimer;
    std::optional<engine::TransitionId> _slideIn;
    std::optional<engine::TransitionId> _slideOut;
    std::optional<engine::TransitionId> _nudge;
    // Where the box comes to rest once its slide and nudges end.
    double _restY = 0;
    // Its slide in was taken over by a nudge that has not ended yet.
    bool _arriving = false;
    engine::ListenerId _listener = 0;
};
