#pragma once

#include <vector>

#include "engine/json.h"
#include "game/scripts/puzzle_idioms.h"

// The circle puzzle's judgement of an attempt, apart so that every length can be tried.
namespace ring {

enum class Verdict { Pending, Solved, Wrong };

// Judged after a third push: shorter goes on; as long is right or wrong; longer (the pushes
// outran the order) is wrong too, so the ring resets instead of going dead.
inline Verdict judge(const std::vector<Json>& attempt, const Json& required) {
    const std::size_t size = required.is_array() ? required.size() : 0;
    if (attempt.size() < size) return Verdict::Pending;
    return rooms::everyPiece(attempt, required) ? Verdict::Solved : Verdict::Wrong;
}

}  // namespace ring
