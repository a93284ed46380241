#pragma once

#include <optional>
#include <string_view>

#include "engine/files/files.h"

namespace pockle {

// Moves an undecodable save file aside as "<name>.corrupt-<seconds>" (a counter added when that
// name is taken), so a fresh start never overwrites what the player had. nullopt when the move
// failed (one line printed by the file layer).
std::optional<engine::files::Path> keepCorruptFile(const engine::files::Path& path);
// The same name for a copy of the bytes read from a damaged file that stays in place until the
// next save replaces it with what could be read.
std::optional<engine::files::Path> keepCorruptCopy(const engine::files::Path& path, std::string_view bytes);

}  // namespace pockle
