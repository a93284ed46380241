#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"

namespace pockle {

// Moves an undecodable save file aside as "<name>.corrupt-<seconds>" (a counter added when that
// name is taken), so a fresh start never overwrites what the player had. nullopt when the move
// failed (one line printed by the file layer).
std::optional<engine::files::Path> keepCorruptFile(const engine::files::Path& path);
// The same name for a copy of the bytes read from a damaged file that stays in place until the
// next save replaces it with what could be read.
std::optional<engine::files::Path> keepCorruptCopy(const engine::files::Path& path, std::string_view bytes);

// The first few of the names a damaged file gave, quoted, fit for one printed line.
std::string namesForLine(const std::vector<std::string>& names);

// A save file read with some malformed entries left out (dropped; `one` and `many` name the
// kind, "record" and "records"): a copy of the bytes as read is kept aside and one line printed,
// so the next save does not lose what was left out. false, with its line, when no copy could be
// kept: the caller must then not load at all.
bool keepCopyOfPartlyRead(const engine::files::Path& path, std::string_view bytes,
                          const std::vector<std::string>& dropped, std::string_view one,
                          std::string_view many);
// A save file that could not be decoded is moved aside with one line, for a fresh start. false,
// with its line, when it could not be moved: starting empty would let the next save overwrite
// the only copy.
bool setAsideUndecodable(const engine::files::Path& path);

}  // namespace pockle
