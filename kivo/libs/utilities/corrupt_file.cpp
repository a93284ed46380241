/*
 * Preserves the contents of damaged save files under a fresh name before anything can overwrite
 * them. An undecodable file is renamed, while a partly readable one stays where it is and its
 * bytes are written to a second file. Both ways share the same naming, and the two functions that
 * return bool also print the one line that tells what happened.
 */
#include "kivo/libs/utilities/corrupt_file.h"

#include <string>

#include "engine/log.h"
#include "kivo/libs/utilities/epoch_clock.h"

namespace pockle {

namespace {

engine::files::Path asideName(const engine::files::Path& path) {
    const std::string base = path.string() + ".corrupt-" + std::to_string(epochSeconds());
    engine::files::Path target = base;
    // Each try starts again from base, so the suffixes do not pile up: after the plain name come
    // "-1", "-2" and so on until one is free.
    for (int n = 1; engine::files::exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace

std::optional<engine::files::Path> keepCorruptFile(const engine::files::Path& path) {
    engine::files::Path target = asideName(path);
    // Only a suffix was added to the path, so the file stays in its directory.
    if (!engine::files::rename(path, target)) return std::nullopt;
    return target;
}

std::optional<engine::files::Path> keepCorruptCopy(const engine::files::Path& path, std::string_view bytes) {
    engine::files::Path target = asideName(path);
    if (!engine::files::writeAtomic(target, bytes)) return std::nullopt;
    return target;
}

std::string namesForLine(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 3;
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i) out += ", ";
        // Cuts at 40 bytes, not characters, so that one long name cannot flood the line.
        std::string name = names[i].substr(0, 40);
        // Names come from a damaged file: keep the message on one line.
        for (char& c : name)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        out += '"' + name + '"';
    }
    // Five names a to e give "a", "b", "c" and 2 more.
    if (names.size() > kShown) out += " and " + std::to_string(names.size() - kShown) + " more";
    return out;
}

bool keepCopyOfPartlyRead(const engine::files::Path& path, std::string_view bytes,
                          const std::vector<std::string>& dropped, std::string_view one,
                          std::string_view many) {
    // Two dropped entries read as: 2 malformed records ("a", "b").
    const std::string what = std::to_string(dropped.size()) + " malformed " +
                             std::string(dropped.size() == 1 ? one : many) + " (" + namesForLine(dropped) +
                             ")";
    // The bytes come from the caller rather than from a second read, so the copy matches what was
    // parsed.
    auto aside = keepCorruptCopy(path, bytes);
    if (!aside) {
        engine::print("File error: " + path.string() + " has " + what +
                      " and cannot be kept aside; not loaded");
        return false;
    }
    engine::print("File error: " + path.string() + " has " + what +
                  ", left out; the file as it was is kept as " + aside->filename().string());
    return true;
}

bool setAsideUndecodable(const engine::files::Path& path) {
    auto aside = keepCorruptFile(path);
    if (!aside) {
        engine::print("File error: cannot decode " + path.string() + " and cannot keep it aside; not loaded");
        return false;
    }
    // aside holds a value from here on, and its file name is enough because the line already gives
    // the full path.
    engine::print("File error: cannot decode " + path.string() + "; kept as " + aside->filename().string() +
                  ", starting empty");
    return true;
}

}  // namespace pockle
