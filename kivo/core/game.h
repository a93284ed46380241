#pragma once

#include <optional>
#include <string>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The game's display name and nickname, from game/config/game.cfg.
class Game : public Subsystem {
  public:
    Game();

    std::string getName() const;
    std::optional<std::string> getNickname() const;

  private:
    Json _config;
};
