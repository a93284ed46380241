#pragma once

#include <string>
#include <string_view>

class Stage;

namespace motel_room {

// A solved box of the room: "boxUnlocked" set in its namespace at once, and half a second later
// the box's opening sound and its opened view.
void openBox(Stage& stage, std::string_view ns, std::string openStage);

}  // namespace motel_room
