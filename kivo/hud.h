#pragma once

#include <string_view>

#include "kivo/core_roles.h"

// Stand-in for the HUD until the player tools land.
class Hud : public HudRole {
  public:
    virtual bool isPositionOverBackButton(double /*x*/, double /*y*/) const { return false; }
    virtual void show() { _visible = true; }
    virtual void hide() { _visible = false; }
    bool isVisible() const { return _visible; }
    void enableBackButton() { _backButtonEnabled = true; }
    void markButtonAsEnabled(std::string_view name) {
        if (name == "back") _backButtonEnabled = true;
    }

  private:
    bool _visible = false;
    bool _backButtonEnabled = true;
};
