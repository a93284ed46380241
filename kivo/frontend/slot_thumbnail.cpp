/*
 * Builds and recognises the file names of slot thumbnails and deletes one by name. A deletion
 * passes the name check before the name becomes a path, so a name of any other form never gets as
 * far as the disk.
 */
#include "kivo/frontend/slot_thumbnail.h"

#include <cctype>

#include "engine/files/files.h"

namespace slot_thumbnail {

std::string fileName(int slot, std::int64_t seconds, bool png) {
    return "slot" + std::to_string(slot) + "-" + std::to_string(seconds) + (png ? ".png" : ".jpg");
}

bool isThumbnailName(std::string_view name, int slot) {
    const std::string prefix = "slot" + std::to_string(slot) + "-";
    // For slot 1 the prefix "slot1-" has 6 characters, so a name needs at least 11: the prefix,
    // one digit and the extension. The dash keeps "slot12-5.jpg" from matching slot 1.
    if (name.size() <= prefix.size() + 4 || name.substr(0, prefix.size()) != prefix) return false;
    // Any case: older builds and case-blind file systems wrote ".JPG" too.
    std::string extension(name.substr(name.size() - 4));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".jpg" && extension != ".png") return false;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty()) return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool remove(const Json& name, int slot) {
    if (!name.is_string() || !isThumbnailName(name.get<std::string>(), slot)) return false;
    auto path = engine::files::pathFor(name.get<std::string>(), engine::files::Base::Documents);
    if (!path || !engine::files::exists(*path) || engine::files::isDirectory(*path)) return false;
    return engine::files::remove(*path);
}

}  // namespace slot_thumbnail
