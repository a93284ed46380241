#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Stage;

// What the hub and the footbridge share about the bridge and its two sets of controls.
namespace tunnel {

inline constexpr const char* kHub = "city1-bridge-tunnel";
inline constexpr const char* kFootbridge = "city1-bridge-tunnel-footbridge";

bool bridgeLowered(const Stage& stage);

// The remark an item gets on one of the controls' targets, or nothing when no rule matches.
// The combined item on a working target answers nothing too: lowering is the caller's.
std::optional<std::string> itemRemark(std::string_view item, std::string_view target,
                                      const std::vector<std::string_view>& workingTargets);
bool lowers(std::string_view item, std::string_view target,
            const std::vector<std::string_view>& workingTargets);

// The bridge and the working controls say the bridge is down.
void describeLowered(Stage& stage);

// A library timer: it runs after the stage is gone, but step gets the stage only while that very
// build still stands (nullptr afterwards), so it touches props of a live stage only.
void afterDelay(Stage& stage, double delayMs, std::function<void(Stage* standing)> step);

}  // namespace tunnel
