#pragma once

#include <functional>
#include <memory>

#include "engine/json.h"
#include "kivo/core/core_roles.h"

namespace engine::display {
class Group;
class Rect;
}  // namespace engine::display

// Letterbox bars around a scripted scene; while started every pointer event and tap is taken.
// Reads game/config/cinematic.cfg: barSize (content units, 40) and transitionTime (ms, 500).
class Cinematic : public CinematicRole {
  public:
    using Callback = std::function<void()>;

    Cinematic();
    explicit Cinematic(Json config);
    ~Cinematic() override;

    // Both stop at once, without a callback.
    void postInit() override;
    void destroy() override;
    // Keeps the bars in front.
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json& event) override;
    bool touch(const Json& event);

    // On at once; the bars slide in (or are placed, with instant), then the callback runs.
    void start(Callback callback = nullptr, bool instant = false);
    // The bars slide out (or leave, with instant); only then it is off and the callback runs.
    void stop(Callback callback, bool instant = false);
    virtual void stop(bool instant) { stop(nullptr, instant); }
    bool isStarted() const { return _isStarted; }
    // The core's name for isStarted.
    bool isRunning() const override { return isStarted(); }

    double getBarSize() const { return _barSize; }
    const std::shared_ptr<engine::display::Rect>& topBar() const { return _top; }
    const std::shared_ptr<engine::display::Rect>& bottomBar() const { return _bottom; }

  private:
    void makeBars();
    void cancelSlides();
    // Bar centres on and off screen.
    double topY(bool onScreen) const;
    double bottomY(bool onScreen) const;
    void place(bool onScreen);
    void slide(bool onScreen, Callback done);
    void showTools();

    double _barSize = 40;
    double _transitionTime = 500;
    bool _isStarted = false;
    std::shared_ptr<engine::display::Group> _group;
    std::shared_ptr<engine::display::Rect> _top;
    std::shared_ptr<engine::display::Rect> _bottom;
};
