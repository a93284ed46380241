#pragma once

#include <optional>
#include <string>
#include <string_view>

class Stage;

namespace bar {

// Shows each "key" prop exactly when its key sits in the door; answers how many are missing.
int showKeysInDoor(Stage& stage);

// The key number of a hall key item ("hallKey3" is 3); nothing for any other item.
std::optional<int> hallKeyNumber(std::string_view item);

}  // namespace bar
