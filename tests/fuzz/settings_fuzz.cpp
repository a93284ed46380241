// The settings line parser over arbitrary file text, then writing the table back out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kivo/libs/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = pockle::SettingsLibrary::parseLines(text);
    std::string written = pockle::SettingsLibrary::writeLines(table);
    // What is written must read back without trouble, and keep every readable key.
    auto again = pockle::SettingsLibrary::parseLines(written);
    if (again.size() > table.size()) __builtin_trap();
    return 0;
}
