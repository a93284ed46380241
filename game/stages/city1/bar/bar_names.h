/*
 * Gives the bar's scripts one spelling for the stages they change to and for the stage parts of
 * their flags. Both are plain strings, so the compiler does not notice when a flag-only id is
 * passed as a stage. Some names, such as kStreet and kDoor, also exist in the street namespace
 * with other values.
 */
#pragma once

// Stage names of the bar that more than one of its scripts address.
namespace bar {

inline constexpr const char* kStreet = "city1-bar";
inline constexpr const char* kInside = "city1-bar-inside";
inline constexpr const char* kCounter = "city1-bar-inside-bar";
inline constexpr const char* kTv = "city1-bar-inside-bar-tv";
// Not a whole name: the counter appends the channel, so a channel of 2 would give
// city1-bar-inside-bar-tv-cctv-2.
inline constexpr const char* kFeedPrefix = "city1-bar-inside-bar-tv-cctv-";
inline constexpr const char* kPanel = "city1-bar-inside-button";
inline constexpr const char* kQuiz = "city1-bar-inside-quizMachine";
inline constexpr const char* kPoolMid = "city1-bar-inside-poolTable-mid";
inline constexpr const char* kCellar = "city1-bar-cellar";
// Flag ids only: no stage has these names.
inline constexpr const char* kRedButton = "city1-bar-inside-bar-button";
inline constexpr const char* kWall = "city1-bar-inside-cellar-subRoom";

inline constexpr const char* kHall = "city1-bar-inside-hall";
inline constexpr const char* kUpstairs = "city1-bar-inside-hall-upstairsHall";
inline constexpr const char* kDoor = "city1-bar-inside-hall-upstairsHall-door";
inline constexpr const char* kLockedRoom = "city1-bar-inside-hall-upstairsHall-lockedRoom";
inline constexpr const char* kDiary = "city1-bar-inside-hall-upstairsHall-lockedRoom-diary";
inline constexpr const char* kPhone = "city1-bar-inside-hall-upstairsHall-lockedRoom-phone";
inline constexpr const char* kHouse = "city2-house";

}  // namespace bar
