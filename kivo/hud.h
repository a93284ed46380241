/*
 * Holds the visibility flag that show and hide switch, and answers the position and button queries
 * as if nothing were on screen.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/display/display_object.h"
#include "kivo/core_roles.h"

// Stand-in for the HUD until the player tools land.
class Hud : public HudRole {
  public:
    virtual bool isPositionOverBackButton(double /*x*/, double /*y*/) const { return false; }
    virtual void show() { _visible = true; }
    // Null for any name, so callers have to test the result before using it.
    virtual std::shared_ptr<engine::display::DisplayObject> getButton(std::string_view /*name*/) const {
        return nullptr;
    }
    virtual void hide() { _visible = false; }
    bool isVisible() const { return _visible; }
    void enableBackButton() { _backButtonEnabled = true; }

  private:
    bool _visible = false;
    bool _backButtonEnabled = true;
};
