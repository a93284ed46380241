/*
 * Reads the "game" config once at construction; the name has a fallback text, while the nickname
 * may be absent.
 */
#include "kivo/core/game.h"

#include "kivo/core/config.h"

Game::Game() : _config(readGameConfig("game")) {}

std::string Game::getName() const {
    return configText(_config, "name", "|Skelmira|");
}

std::optional<std::string> Game::getNickname() const {
    auto it = _config.find("nickname");
    if (it == _config.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
