#pragma once

#include <optional>
#include <string_view>

class Prop;
class Stage;

// The two curtains of the pre-hidden room's window, seen both from the room and from the window:
// both stages read and write the room's flags, so a change in one shows in the other.
namespace temple::curtains {

inline constexpr const char* kRoom = "world-temple-preHiddenRoom";

// Each side open or closed by its flag (missing is closed); the left side only once it hangs.
void updateCurtainVisuals(Stage& stage);
bool isCurtain(const Prop& prop);
// The side of the prop inverted and redrawn; whether it is now open (nothing for no curtain).
std::optional<bool> toggle(Stage& stage, const Prop& prop);
// The item "curtain" hung on any prop: dropped, "curtainReplaced" set, redrawn, the use consumed.
bool hang(Stage& stage, std::string_view item);

}  // namespace temple::curtains
