#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/stage/room_script.h"

namespace apartment {

// A parent stage name as a template argument.
template <std::size_t N>
struct Parent {
    constexpr Parent(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

// A view whose script has only the opening lines: area "city1", back to its parent.
template <Parent P>
class OpeningLinesOnly : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string(P.name)); }
};

}  // namespace apartment
