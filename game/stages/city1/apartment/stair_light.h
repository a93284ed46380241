#pragma once

#include <string_view>

class Stage;

namespace apartment {

// The flickering stair light of the foyer and the basement: shown and hidden in turn, each step
// after 100 to 500 ms, the first step drawn with even odds. Stage timers, so it ends with the stage.
void flickerStairLight(Stage& stage, std::string_view propId = "stairLight");

}  // namespace apartment
