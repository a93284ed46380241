#pragma once

#include <cstddef>

namespace engine::render {

// Picks the vertex buffer's size for each pass: the current size while the pass fits, doubling
// when it does not, and shrinking once every pass for a while has used only a small part of it.
// So one heavy frame (a capture, a burst of particles) does not make every later pass
// allocate that much again, and the size follows the work without changing every frame.
class VertexBufferSizer {
  public:
    static constexpr std::size_t kMinimum = 64 * 1024;  // bytes
    static constexpr int kWindow = 240;                 // passes watched before shrinking
    static constexpr std::size_t kSlack = 4;            // shrink when the window's peak is below 1/kSlack

    // The capacity for a pass of this many bytes (never less than bytes).
    std::size_t capacityFor(std::size_t bytes);
    std::size_t capacity() const { return _capacity; }

  private:
    std::size_t _capacity = 0;
    std::size_t _peak = 0;  // the largest pass in the current window
    int _passes = 0;        // passes in the current window
};

}  // namespace engine::render
