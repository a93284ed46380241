#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::system {

// Only http, https and mailto addresses are opened; nothing else reaches the launcher.
bool isOpenableUrl(std::string_view url);

// Opens the address in the system browser ("xdg-open" with the address as its one argument,
// never through a shell). false (one line) for a refused address or when the launcher fails.
bool openUrl(std::string_view url);

// Tests replace the launcher so that no browser starts; an empty function restores xdg-open.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;
void setUrlLauncher(UrlLauncher launcher);

}  // namespace engine::system
