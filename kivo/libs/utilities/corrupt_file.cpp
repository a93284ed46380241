#include "kivo/libs/utilities/corrupt_file.h"

#include <string>

#include "kivo/libs/utilities/epoch_clock.h"

namespace pockle {

namespace {

engine::files::Path asideName(const engine::files::Path& path) {
    const std::string base = path.string() + ".corrupt-" + std::to_string(epochSeconds());
    engine::files::Path target = base;
    for (int n = 1; engine::files::exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace

std::optional<engine::files::Path> keepCorruptFile(const engine::files::Path& path) {
    engine::files::Path target = asideName(path);
    if (!engine::files::rename(path, target)) return std::nullopt;
    return target;
}

std::optional<engine::files::Path> keepCorruptCopy(const engine::files::Path& path, std::string_view bytes) {
    engine::files::Path target = asideName(path);
    if (!engine::files::writeAtomic(target, bytes)) return std::nullopt;
    return target;
}

}  // namespace pockle
