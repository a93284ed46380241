#pragma once

#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/subsystem.h"

// Stand-in for the framework fonts: registers the aliases of game/config/fonts.cfg ("fonts":
// alias to font) with Pockle.Fonts at postInit. An absent file registers nothing.
class Fonts : public Subsystem {
  public:
    Fonts();
    void postInit() override;
    // The font registered under the alias, else the alias itself (a file or a native font).
    std::string get(std::string_view alias, bool staticFont = false) const;

  private:
    Json _config;
};
