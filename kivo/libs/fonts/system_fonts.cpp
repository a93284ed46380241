/*
 * Walks font folders recursively and lists one file per font name, sorted by name.
 */
#include "kivo/libs/fonts/system_fonts.h"

#include <algorithm>
#include <system_error>

namespace pockle {
namespace fs = std::filesystem;

std::vector<InstalledFont> installedFontsIn(const std::vector<fs::path>& folders) {
    std::vector<InstalledFont> fonts;
    for (const auto& folder : folders) {
        std::error_code ec;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        // A folder that is missing or cannot be opened is skipped, so the others still count. An
        // error during the walk ends that folder only and keeps the fonts already found.
        if (ec) continue;
        for (auto end = fs::recursive_directory_iterator(); it != end; it.increment(ec)) {
            if (ec) break;
            std::error_code fileEc;
            if (!it->is_regular_file(fileEc)) continue;
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // Only what SDL_ttf opens.
            if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
            fonts.push_back({it->path().stem().string(), it->path()});
        }
    }
    // The file breaks ties between equal names, so the choice below does not depend on the order
    // of the walk: of the same font in both standard folders, the one under /usr/local stays, as
    // "local" sorts before "share".
    std::sort(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
        return a.name != b.name ? a.name < b.name : a.file < b.file;
    });
    // One file per name, so a name always means the same file.
    fonts.erase(std::unique(fonts.begin(), fonts.end(),
                            [](const InstalledFont& a, const InstalledFont& b) { return a.name == b.name; }),
                fonts.end());
    return fonts;
}

std::vector<InstalledFont> installedFonts() {
    return installedFontsIn({"/usr/share/fonts", "/usr/local/share/fonts"});
}

}  // namespace pockle
