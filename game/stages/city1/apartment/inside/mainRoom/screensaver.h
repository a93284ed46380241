#pragma once

class Stage;

// The computer's screen saver, shared by the main room and the computer close-up: its flag and
// the stage's "screensaverAnim".
namespace mainroom {

inline constexpr const char* kMainRoom = "city1-apartment-inside-mainRoom";
inline constexpr const char* kComputer = "city1-apartment-inside-mainRoom-computer";

bool isScreensaverActive(const Stage& stage);
void resumeScreensaver(Stage& stage);
void stopScreensaver(Stage& stage);
// Resumed when its flag is set, else stopped.
void restoreScreensaver(Stage& stage);

}  // namespace mainroom
