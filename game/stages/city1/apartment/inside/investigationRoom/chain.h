#pragma once

#include <string>
#include <string_view>

class Stage;

// The investigation room's opening chain: five pinboard images that end in the flashback.
namespace investigation {

inline constexpr const char* kRoom = "city1-apartment-inside-investigationRoom";
inline constexpr const char* kFlashback = "carSinking";

// Entered from the hall while the flashback is unseen, or on every such entry with replays on.
bool chainRuns();
// Hides the HUD, which the chain keeps away on every frame.
void hideHud();
// Starts the cinematic mode at once, with no callback.
void startCinematic();
// Fades the stage's "flash" prop to 0.01 over a second; an empty next leaves it there, else the
// flashback sound and the white flash play and the stage changes to next.
void fadeFlash(Stage& stage, std::string_view next = {});

}  // namespace investigation
