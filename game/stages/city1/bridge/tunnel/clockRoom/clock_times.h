#pragma once

#include <string>

#include "engine/json.h"

class Stage;

// The two digital clocks that the clock room and its close-up both show.
namespace tunnel::clocks {

inline constexpr const char* kClocks = "city1-bridge-tunnel-clockRoom-clocks";
inline constexpr const char* kClockRoom = "city1-bridge-tunnel-clockRoom";

// A time of hours 0-23 and minutes 0-59 drawn at random.
Json randomTime();
// The stored times, or two random ones stored at once; a stored value that is not two records
// of hours and minutes is replaced (with one printed line).
Json loadTimes(Stage& stage);
void storeTimes(Stage& stage, const Json& times);
// "07:05"; a time whose hours are not a number shows its two words ("WE:LL").
std::string format(const Json& time);
// Each "clock" shows the time of its index; with the dyslexic font once made 0.75 the size.
void showTimes(Stage& stage, const Json& times);
void shrinkForDyslexicFont(Stage& stage);

}  // namespace tunnel::clocks
