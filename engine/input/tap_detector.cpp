/*
 * Each touch is tracked by id from began to ended or cancelled, and the last tap is remembered so
 * that a close follow-up continues its count.
 */
#include "engine/input/tap_detector.h"

#include <cmath>

namespace engine {

void TapDetector::began(std::int64_t id, double x, double y, double nowMs) {
    Press p{x, y, nowMs};
    if (_last && nowMs - _last->time <= kRepeatMs &&
        std::hypot(x - _last->x, y - _last->y) <= kRepeatDistance)
        p.numTaps = _last->numTaps + 1;
    _presses[id] = p;
}

void TapDetector::moved(std::int64_t id, double x, double y) {
    auto it = _presses.find(id);
    if (it == _presses.end()) return;
    if (std::hypot(x - it->second.x, y - it->second.y) > kMaxMovement) it->second.strayed = true;
}

std::optional<int> TapDetector::ended(std::int64_t id, double x, double y, double nowMs) {
    auto it = _presses.find(id);
    if (it == _presses.end()) return std::nullopt;
    // The end position counts as movement too, even if no move was reported.
    moved(id, x, y);
    Press p = it->second;
    _presses.erase(it);
    if (p.strayed || nowMs - p.time > kMaxDurationMs) {
        // A drag or long press breaks the chain, so the next tap counts as 1.
        _last.reset();
        return std::nullopt;
    }
    _last = LastTap{x, y, nowMs, p.numTaps};
    return p.numTaps;
}

void TapDetector::cancelled(std::int64_t id) {
    _presses.erase(id);
}

}  // namespace engine
