/*
 * Grows the capacity as soon as a pass does not fit, but shrinks it only when a full window of
 * passes stayed small; either event starts a new window.
 */
#include "engine/render/vertex_buffer_sizer.h"

#include <algorithm>

namespace engine::render {

namespace {
// The smallest power-of-two multiple of the minimum that holds bytes.
std::size_t roundUp(std::size_t bytes) {
    std::size_t c = VertexBufferSizer::kMinimum;
    while (c < bytes) c *= 2;
    return c;
}
}  // namespace

std::size_t VertexBufferSizer::capacityFor(std::size_t bytes) {
    if (bytes > _capacity) {
        _capacity = std::max(roundUp(bytes), _capacity * 2);
        _peak = 0;
        _passes = 0;
        return _capacity;
    }
    _peak = std::max(_peak, bytes);
    if (++_passes >= kWindow) {
        // At 1 MB with a 100 KB peak, 400 KB is below 1 MB, so capacity drops to 256 KB, room for
        // twice the peak.
        if (_peak * kSlack < _capacity) _capacity = std::max(roundUp(_peak * 2), kMinimum);
        _peak = 0;
        _passes = 0;
    }
    return _capacity;
}

}  // namespace engine::render
