#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pockle {

// One font the platform has installed: its name (the file name without extension) and its file.
struct InstalledFont {
    std::string name;
    std::filesystem::path file;
};

// The fonts found below the platform's font folders, sorted by name.
std::vector<InstalledFont> installedFonts();
// The same for given folders (tests, other platforms).
std::vector<InstalledFont> installedFontsIn(const std::vector<std::filesystem::path>& folders);

// The platform's regular and bold system fonts among the installed ones.
inline constexpr const char* kSystemFontName = "DejaVuSans";
inline constexpr const char* kSystemFontBoldName = "DejaVuSans-Bold";

}  // namespace pockle
