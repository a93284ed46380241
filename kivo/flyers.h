#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    virtual int countFlyers(bool /*fixedOnly*/ = false) const { return 0; }
    virtual void removeAllFlyers(std::optional<double> /*fadeTime*/ = std::nullopt) {}
    virtual std::shared_ptr<Flyer> createFlyer(const Json& /*content*/, std::string_view /*name*/,
                                               bool /*skipRelock*/ = false,
                                               std::string_view /*baseDirectory*/ = {},
                                               bool /*resizable*/ = false, bool /*freeRoaming*/ = false,
                                               std::function<void(const Json&)> /*callback*/ = nullptr) {
        return nullptr;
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
