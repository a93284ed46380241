#pragma once

#include <array>

#include "engine/display/display.h"

// Tells when the content area has changed since it was last looked at: the window may change its
// size at any time (a drag of its edge, full screen), and what was placed for the old area must
// be placed again.
class AreaWatch {
  public:
    // Takes the present area as the one laid out for.
    void mark() { _seen = current(); }
    // True once after each change, which it then takes as laid out for.
    bool changed() {
        const auto now = current();
        if (now == _seen) return false;
        _seen = now;
        return true;
    }

  private:
    static std::array<double, 6> current() {
        const auto& s = engine::display::Display::current();
        return {s.contentWidth(),        s.contentHeight(),     s.actualContentWidth(),
                s.actualContentHeight(), s.safeScreenOriginX(), s.safeScreenOriginY()};
    }
    std::array<double, 6> _seen{};
};
