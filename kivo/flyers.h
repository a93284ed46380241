#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/display_object.h"
#include "engine/json.h"
#include "kivo/core_roles.h"
#include "kivo/flyer.h"

// Stand-in for the flyers until they are built. The core reads and writes _primaryFlyer,
// _lastTouchedFlyer and _flyers through its role, as the cursor chain hands the pointer to each flyer.
class Flyers : public FlyersRole {
  public:
    void reset() override;
    virtual bool pointInBounds(double /*x*/, double /*y*/) const { return false; }
    virtual void show() { _visible = true; }
    virtual void hide() { _visible = false; }
    bool isVisible() const { return _visible; }
    virtual std::optional<std::pair<std::string, std::shared_ptr<Flyer>>> createFlyer(
        const std::shared_ptr<engine::display::DisplayObject>& source,
        std::optional<std::string> name = std::nullopt, bool /*noRelock*/ = false,
        std::optional<std::string> /*baseDir*/ = std::nullopt, bool /*resizable*/ = false,
        bool /*freeRoaming*/ = false, std::function<void(const Json&)> /*onButton*/ = nullptr) {
        std::string key = name.value_or("flyer" + std::to_string(_flyers.size() + 1));
        if (_flyers.count(key)) return std::nullopt;
        auto flyer = std::make_shared<Flyer>(key);
        if (source) flyer->getVisual()->insert(source);
        _flyers[key] = flyer;
        return std::make_pair(key, flyer);
    }
    std::shared_ptr<Flyer>& primaryFlyer() override { return _primaryFlyer; }
    std::shared_ptr<Flyer>& lastTouchedFlyer() override { return _lastTouchedFlyer; }
    std::map<std::string, std::shared_ptr<Flyer>>& flyerList() override { return _flyers; }

    std::shared_ptr<Flyer> _primaryFlyer;
    std::shared_ptr<Flyer> _lastTouchedFlyer;
    std::map<std::string, std::shared_ptr<Flyer>> _flyers;

  private:
    bool _visible = true;
};
