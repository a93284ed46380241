#pragma once

#include <map>
#include <memory>
#include <string>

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
    std::shared_ptr<Flyer>& primaryFlyer() override { return _primaryFlyer; }
    std::shared_ptr<Flyer>& lastTouchedFlyer() override { return _lastTouchedFlyer; }
    std::map<std::string, std::shared_ptr<Flyer>>& flyerList() override { return _flyers; }

    std::shared_ptr<Flyer> _primaryFlyer;
    std::shared_ptr<Flyer> _lastTouchedFlyer;
    std::map<std::string, std::shared_ptr<Flyer>> _flyers;

  private:
    bool _visible = true;
};
