#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "kivo/subsystem.h"

// Stand-in for the framework language until it is built: sets Pockle.Language up from
// game/config/language.cfg when there is one and passes texts through it.
class Language : public Subsystem {
  public:
    Language();
    std::string get(std::string_view text, const std::vector<Json>& args = {}) const;

  private:
    Json _config;
};
