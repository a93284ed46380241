#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/display/display_object.h"
#include "kivo/core_roles.h"

// Stand-in for the HUD until the player tools land.
class Hud : public HudRole {
  public:
    virtual bool isPositionOverBackButton(double /*x*/, double /*y*/) const { return false; }
    virtual void show() { _visible = true; }
    virtual void hide() { _visible = false; }
    bool isVisible() const { return _visible; }
    void enableBackButton() { _backButtonEnabled = true; }
    virtual engine::display::DisplayObjectPtr getButton(std::string_view name) const {
        (void)name;
        return nullptr;
    }
    virtual std::map<std::string, engine::display::DisplayObjectPtr> getButtons() const { return {}; }
    virtual std::string getTheme() const { return "fenwold"; }
    virtual bool inputOverButton() const { return false; }

  private:
    bool _visible = false;
    bool _backButtonEnabled = true;
};
