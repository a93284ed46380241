#pragma once

// Whether a prop is seen where it stands: a frame of the whole screen is drawn and, at a point of
// the prop, compared with the prop's own picture there. A picture drawn over it (a closed door, a
// link's image) shows in the frame instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/display/bounds.h"
#include "engine/display/display.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/stage/prop.h"
#include "tests/support/gl_context.h"

namespace seen_check {

// fx, fy: the point's offset from the prop's centre, as fractions of its width and height (off
// the centre by default, clear of the placeholder's clue line).
inline ::testing::AssertionResult seenAt(Prop& prop, double fx = 0, double fy = 0.3) {
    auto visual = prop.getVisual();
    if (!visual || !prop.isVisible()) return ::testing::AssertionFailure() << prop.getID() << " is not shown";
    // The first start's full-screen offer would lie over every room: the room is what is checked.
    if (kivo && kivo->frontend) kivo->frontend->hidePopup();
    auto& display = engine::display::Display::current();
    const auto b = visual->contentBounds();
    const auto own = display.captureObjectTexture(*visual);
    if (!own || own->width() == 0) return ::testing::AssertionFailure() << "no capture of " << prop.getID();
    // A drawn thing seldom fills its box: where the asked point is see-through, the nearest solid
    // point of the picture is compared instead.
    auto solidAt = [&](double u, double v) {
        return testing_support::pixelAt(*own, static_cast<int>(own->width() * (0.5 + u)),
                                        static_cast<int>(own->height() * (0.5 + v)))[3] >= 250;
    };
    if (!solidAt(fx, fy)) {
        double best = 1e9;
        const double ax = fx, ay = fy;
        for (int i = -9; i <= 9; ++i)
            for (int j = -9; j <= 9; ++j) {
                const double u = i / 20.0, v = j / 20.0;
                const double d = (u - ax) * (u - ax) + (v - ay) * (v - ay);
                if (d < best && solidAt(u, v)) best = d, fx = u, fy = v;
            }
    }
    const double x = 0.5 * (b.xMin + b.xMax) + fx * b.width();
    const double y = 0.5 * (b.yMin + b.yMax) + fy * b.height();
    const auto frame = display.captureBoundsTexture(engine::display::Bounds::of(x - 1, y - 1, x + 1, y + 1));
    if (!frame || frame->width() == 0)
        return ::testing::AssertionFailure() << "no capture of " << prop.getID();
    const auto mine = testing_support::pixelAt(*own, static_cast<int>(own->width() * (0.5 + fx)),
                                               static_cast<int>(own->height() * (0.5 + fy)));
    const auto seen = testing_support::pixelAt(*frame, frame->width() / 2, frame->height() / 2);
    for (int c = 0; c < 3; ++c)
        if (std::abs(mine[c] - seen[c]) > 12)
            return ::testing::AssertionFailure()
                   << prop.getID() << " is covered: its own " << mine[0] << "," << mine[1] << "," << mine[2]
                   << " shows as " << seen[0] << "," << seen[1] << "," << seen[2];
    return ::testing::AssertionSuccess();
}

}  // namespace seen_check
