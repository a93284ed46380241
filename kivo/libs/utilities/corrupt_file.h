#pragma once

#include <optional>

#include "engine/files/files.h"

namespace pockle {

// Moves an undecodable save file aside as "<name>.corrupt-<seconds>" (a counter added when that
// name is taken), so a fresh start never overwrites what the player had. nullopt when the move
// failed (one line printed by the file layer).
std::optional<engine::files::Path> keepCorruptFile(const engine::files::Path& path);

}  // namespace pockle
