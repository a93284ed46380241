/*
 * Queues SDL events and releases them a frame at a time. deliver notes each input that changes and
 * stops before a second change of the same one, so a press and release polled together reach the
 * handler in two calls.
 */
#include "engine/input/frame_events.h"

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace engine {

namespace {

// The input a press or release changes, as (kind, which); nothing for other events.
std::optional<std::pair<int, std::int64_t>> changedInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return std::pair<int, std::int64_t>{0, e.button.button};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            return std::pair<int, std::int64_t>{1, static_cast<std::int64_t>(e.tfinger.fingerId)};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats are not changes, so a held key never cuts a frame short.
            if (e.key.repeat) return std::nullopt;
            return std::pair<int, std::int64_t>{2, e.key.keysym.scancode};
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The button fits in the low 8 bits: controller 1, button 3 gives 259.
            return std::pair<int, std::int64_t>{
                3, (static_cast<std::int64_t>(e.cbutton.which) << 8) | e.cbutton.button};
        default:
            return std::nullopt;
    }
}

}  // namespace

void FrameEvents::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) _pending.push_back(e);
}

void FrameEvents::deliver(const std::function<void(const SDL_Event&)>& handler) {
    std::set<std::pair<int, std::int64_t>> changed;
    while (!_pending.empty()) {
        const SDL_Event e = _pending.front();
        if (auto input = changedInput(e); input && !changed.insert(*input).second) break;
        // Removed before the call, so the handler may push further events.
        _pending.pop_front();
        handler(e);
    }
}

}  // namespace engine
