#pragma once

// What the parts of the core (core.cpp, core_frame.cpp, core_pointer.cpp, core_slots.cpp) share;
// nothing else includes this.

#include <string>

#include "engine/json.h"

namespace core_detail {

inline constexpr const char* kSavingNoticeTimer = "kivo-savingNotice";
inline constexpr const char* kNewGameTimer = "kivo-newGame";

inline std::string text(const Json& event, const char* key) {
    auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline bool taken(bool answer, bool& already) {
    already = already || answer;
    return already;
}

}  // namespace core_detail
