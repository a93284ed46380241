/*
 * Gives each record piece a lasting random place on the desk. The first request for a piece draws
 * a point, clamps it to the content area and stores it; later requests get the stored point back,
 * whatever factor they pass.
 */
#include "game/stages/city2/motel/room/record_pieces.h"

#include "engine/display/display.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace motel_record {

std::string positionFlag(int n) {
    return "record" + std::to_string(n) + "Position";
}

// Keeps the point at least factor times the piece's size from each edge, one axis at a time. With
// width 100, factor 0.1 and a content width of 320, x = 3 becomes 10 and x = 318 becomes 310.
Json constrainPosition(double x, double y, const Prop& piece, double factor) {
    const auto& screen = engine::display::Display::current();
    const Json& visual = piece.getVisualDefinition();
    const double w = visual.value("width", 0.0), h = visual.value("height", 0.0);
    const double W = screen.contentWidth(), H = screen.contentHeight();
    if (x - factor * w < 0)
        x = factor * w;
    else if (x + factor * w > W)
        x = W - factor * w;
    if (y - factor * h < 0)
        y = factor * h;
    else if (y + factor * h > H)
        y = H - factor * h;
    return {{"x", x}, {"y", y}};
}

Json positionOf(Stage& stage, int n, const Prop& piece, double factor) {
    Json stored = stage.getFlag(positionFlag(n), kDesk);
    // Both coordinates must be numbers; if either is not, the whole position is drawn anew.
    if (!stored.is_object() || !stored.value("x", Json()).is_number() ||
        !stored.value("y", Json()).is_number()) {
        const auto& screen = engine::display::Display::current();
        const double x =
            static_cast<double>(Pockle.Random.inRange(0, static_cast<std::int64_t>(screen.contentWidth())));
        const double y =
            static_cast<double>(Pockle.Random.inRange(0, static_cast<std::int64_t>(screen.contentHeight())));
        stored = constrainPosition(x, y, piece, factor);
    }
    stage.setFlag(positionFlag(n), stored, kDesk);
    return stored;
}

}  // namespace motel_record
