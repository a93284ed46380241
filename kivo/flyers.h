#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        std::string_view source, std::optional<std::string> name = std::nullopt, bool noRelock = false,
        std::string_view baseDir = {}, bool resizable = false, bool freeRoaming = false,
        std::function<void(const Json&)> onButton = nullptr) {
        (void)source, (void)noRelock, (void)baseDir, (void)resizable, (void)freeRoaming, (void)onButton;
        const std::string n = name.value_or(std::string(source));
        auto flyer = std::make_shared<Flyer>(n);
        _flyers[n] = flyer;
        return std::make_pair(n, flyer);
    }
    virtual bool isFlyerVisible(std::string_view name) const { return _flyers.count(std::string(name)) > 0; }
    virtual int countFlyers(bool onlyFixed = false) const {
        (void)onlyFixed;
        return static_cast<int>(_flyers.size());
    }
    virtual void removeFlyer(std::string_view name, double fadeMs = 0) {
        (void)fadeMs;
        _flyers.erase(std::string(name));
    }
    virtual Json getFlyerDefinition(std::string_view name) const {
        (void)name;
        return nullptr;
    }
    virtual void unlockGroup(std::string_view group) { (void)group; }
    virtual std::vector<std::string> getFlyersInGroup(std::string_view group) const {
        (void)group;
        return {};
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
