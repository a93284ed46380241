#pragma once

// Names the bridge's outside stages share.
namespace bridge_outside {

inline constexpr const char* kHub = "city1-bridge-outside";
inline constexpr const char* kPhone = "city1-bridge-outside-phone";
inline constexpr const char* kRoom = "city1-bridge-outside-room";
inline constexpr const char* kPuzzle = "city1-bridge-outside-room-puzzle";
// The crossing light's solved flag lives under this name in saves.
inline constexpr const char* kCrossing = "city1-bridge-trafficLight";
inline constexpr const char* kRing = "bridge-phoneRing";

}  // namespace bridge_outside
