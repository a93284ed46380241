#pragma once

#include "engine/json.h"
#include "kivo/subsystem.h"

// Stand-in for the framework fonts: registers the aliases of game/config/fonts.cfg ("fonts":
// alias to font) with Pockle.Fonts at postInit. An absent file registers nothing.
class Fonts : public Subsystem {
  public:
    Fonts();
    void postInit() override;

  private:
    Json _config;
};
