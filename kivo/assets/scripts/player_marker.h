#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/circle.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/stage/room_script.h"

// Turns its prop into a marker of where the player stands on a map stage: placed at a named
// spot chosen by the stage the player came from, moved by releases and item uses that have a
// spot of their own; it bounces, may cast a shadow, and in the subtle mode is a flat ring.
class PlayerMarker : public PropScript {
  public:
    void onBuild() override;
    void onPostBuild() override;
    void onUpdate(double dt) override;
    void onDestroy() override;
    void onPropRelease(Prop& target, const Json& point) override;
    void onItemUse(const std::string& itemId, Prop& prop, const Json& position) override;

    void setNamedPosition(std::optional<std::string> name);
    bool hasNamedPosition(std::string_view name) const;
    Json getNamedPosition(std::string_view name) const;

    const std::optional<std::string>& currentPositionName() const { return _current; }
    double restY() const { return _restY; }
    const std::shared_ptr<engine::display::Circle>& shadow() const { return _shadow; }
    const std::shared_ptr<engine::display::Circle>& ring() const { return _ring; }
    const std::string& bounceName() const { return _bounceName; }

  private:
    bool onFrameworkEvent(const Json& event);
    void makeShadow();
    void scaleShadow();
    void makeRing();
    void cancelBounce();
    void rise();
    void fall();
    double bounceDistance() const;
    bool hasMarkerData() const;
    bool hiddenByOthers() const;
    void removeExtras();

    Json _positions;
    std::optional<std::string> _current;
    double _restY = 0;
    std::string _bounceName;
    std::shared_ptr<engine::display::Circle> _shadow;
    std::shared_ptr<engine::display::Circle> _ring;
    bool _wasVisible = false;
    engine::ListenerId _listener = 0;
};
