#pragma once

#include <functional>

class Stage;

namespace apartment {

const char* const kFrontDoor = "city1-apartment-floor1-door";
const char* const kMainRoom = "city1-apartment-inside-mainRoom";

// The flat's front door, shared by the landing and its close-up.
bool frontDoorUnlocked(const Stage& stage);
// Unlocks it with the key (dropped), then 500 ms later plays the door opening and runs opened.
void unlockFrontDoor(Stage& stage, std::function<void()> opened);
// Coming back to the landing finds the flat computer's screen saver running again.
void screensaverOn(Stage& stage);

}  // namespace apartment
