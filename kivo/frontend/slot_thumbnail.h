#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json.h"

// The slot thumbnails in the documents folder: "slot" + slot number + "-" + seconds + ".jpg"
// (".png" on the web and the console). The flag naming one comes from saves and imports, so
// nothing but a thumbnail of that slot, directly in the documents folder, is ever deleted through it.
namespace slot_thumbnail {

std::string fileName(int slot, std::int64_t seconds, bool png);
// True only for "slot" + slot + "-" + digits + ".jpg" or ".png".
bool isThumbnailName(std::string_view name, int slot);
// Deletes the named file when it is a thumbnail of the slot; a missing file is no error.
// Answers whether a file was deleted.
bool remove(const Json& name, int slot);

}  // namespace slot_thumbnail
