/*
 * Collects vertices into passes and joins neighbouring runs that share a state into one batch.
 * Passes nest: vertices go to the innermost open one, and endPass moves it to the finished list,
 * so an inner pass lands ahead of the pass around it.
 */
#include "engine/render/draw_list.h"

namespace engine::render {

void DrawList::clear() {
    for (auto& p : _passes) {
        p.vertices.clear();
        p.batches.clear();
        // Emptied vectors keep their capacity, so later passes can reuse the memory.
        _spare.push_back(std::move(p));
    }
    _passes.clear();
    _open.clear();
    _uniforms.clear();
    _retained.clear();
}

void DrawList::beginPass(const std::shared_ptr<Texture>& target, int width, int height, bool clear,
                         Rgba clearColour) {
    Pass p;
    if (!_spare.empty()) {
        p = std::move(_spare.back());
        _spare.pop_back();
    }
    // A spare still carries its old target and size, so each of these fields is set again.
    p.target = target.get();
    if (target) retain(target);
    p.width = width;
    p.height = height;
    p.clear = clear;
    p.clearColour = clearColour;
    _open.push_back(std::move(p));
}

void DrawList::endPass() {
    if (_open.empty()) return;
    _passes.push_back(std::move(_open.back()));
    _open.pop_back();
}

Vertex* DrawList::allocate(const DrawState& state, std::size_t count) {
    if (_open.empty() || count == 0) return nullptr;
    Pass& p = _open.back();
    auto first = static_cast<std::uint32_t>(p.vertices.size());
    // With a batch at 0 of 6 vertices, 3 more in the same state make it 9; a different state
    // starts a new batch at 6.
    if (!p.batches.empty() && p.batches.back().state == state &&
        p.batches.back().first + p.batches.back().count == first) {
        p.batches.back().count += static_cast<std::uint32_t>(count);
    } else {
        p.batches.push_back(Batch{state, first, static_cast<std::uint32_t>(count)});
    }
    p.vertices.resize(p.vertices.size() + count);
    // Valid only until the next allocation in this pass, since growing the vector may move its
    // vertices.
    return &p.vertices[first];
}

void DrawList::triangles(const DrawState& state, const Vertex* vertices, std::size_t count) {
    Vertex* out = allocate(state, count);
    if (!out) return;
    for (std::size_t i = 0; i < count; ++i) out[i] = vertices[i];
}

// The returned index holds until clear empties the list.
int DrawList::addUniforms(Uniforms u) {
    _uniforms.push_back(std::move(u));
    return static_cast<int>(_uniforms.size()) - 1;
}

// Passes still open are not counted.
std::size_t DrawList::batchCount() const {
    std::size_t n = 0;
    for (const auto& p : _passes) n += p.batches.size();
    return n;
}

std::size_t DrawList::vertexCount() const {
    std::size_t n = 0;
    for (const auto& p : _passes) n += p.vertices.size();
    return n;
}

}  // namespace engine::render
