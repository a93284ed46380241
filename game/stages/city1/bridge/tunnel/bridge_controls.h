#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Prop;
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

// The item rules of a set of controls, tried on a use: a remark, or lower() for the combined
// item on a working target; true when a rule matched and the use is taken.
bool useOnControls(std::string_view item, std::string_view target,
                   const std::vector<std::string_view>& workingTargets, const std::function<void()>& lower);

// One beat of the error light's half-second blink; the sound plays as it comes on, or as it goes
// out when soundOnShow is false.
void blinkError(Stage& stage, bool soundOnShow, std::string_view sound);

// A whole-number definition field of a prop (0 when it has none).
int intField(const Prop& prop, const char* name);

// The bridge and the working controls say the bridge is down.
void describeLowered(Stage& stage);

// A library timer: it runs after the stage is gone, but step gets the stage only while that very
// build still stands (nullptr afterwards), so it touches props of a live stage only.
void afterDelay(Stage& stage, double delayMs, std::function<void(Stage* standing)> step);

}  // namespace tunnel
