#pragma once

#include <string_view>

#include "kivo/core.h"
#include "kivo/core_roles.h"
#include "kivo/inventory.h"
#include "kivo/locations.h"

// Stand-in for the HUD until the player tools land.
class Hud : public HudRole {
  public:
    virtual bool isPositionOverBackButton(double /*x*/, double /*y*/) const { return false; }
    virtual void show() { _visible = true; }
    virtual void hide() { _visible = false; }
    bool isVisible() const { return _visible; }
    virtual void toFront() {}
    // The map button: closes the map (showing the inventory) or opens it.
    virtual void pressButton(std::string_view name) {
        if (name != "locations" || !kivo || !kivo->locations || kivo->locations->disabled()) return;
        if (kivo->locations->isOpen()) {
            kivo->locations->close();
            kivo->inventory->show();
        } else {
            kivo->inventory->close(true);
            kivo->locations->open();
        }
    }
    void enableBackButton() { _backButtonEnabled = true; }

  private:
    bool _visible = false;
    bool _backButtonEnabled = true;
};
