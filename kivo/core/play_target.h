#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/bounds.h"
#include "engine/json.h"

// What a play line names to press: a prop, a HUD button, an inventory icon, a map tile, a
// front-end element, a flyer, the centre or a content point, each with an optional offset. The
// grammar is documented in kivo/core/play_script.h.
struct PlayTarget {
    enum class Kind { Prop, Hud, Item, Location, Element, Flyer, Centre, Point };

    Kind kind = Kind::Point;
    std::string id{};
    // prop ID#N: the N-th of that id in definition order (0: the first one ready).
    int nth = 0;
    // prop ID[key=value,...]
    std::vector<std::pair<std::string, Json>> match{};
    double x = 0, y = 0;  // Point
    double dx = 0, dy = 0;
    std::string written{};  // as the line wrote it, for messages

    // Parses fields[at...]: a target and, when the next field is "+DX,DY", its offset; at is
    // moved past what was read. nullopt with error set when it is no target.
    static std::optional<PlayTarget> parse(const std::vector<std::string>& fields, std::size_t& at,
                                           std::string& error);
    // "X,Y" as two numbers.
    static std::optional<std::pair<double, double>> parsePair(std::string_view text);

    // Whether readiness waits for the game to be still (no stage change, card, cinematic, popup).
    bool waitsForStillness() const {
        return kind != Kind::Element && kind != Kind::Centre && kind != Kind::Point;
    }
};

// Where a press on a target lands, found the way the game's own input finds what is pressed.
namespace play_targets {

using Point = engine::display::Point;

struct Resolution {
    std::optional<Point> point;  // ready: press here
    // The centre of the target's own hit area, covered or not: what an offset is measured from, so
    // that a point beside a target stays put when the bar covers part of it.
    std::optional<Point> centre{};
    std::string waiting{};  // else: what is not ready yet
    // The HUD button to tap first (the inventory bar or the map panel is shut).
    std::optional<std::string> openWith{};
    bool unknown = false;  // the target cannot exist (no such HUD button)
};

// What keeps the game from taking a press yet: a stage change, a chapter card, a cinematic, a
// popup or the menus; empty when still.
std::string busy();
Resolution resolve(const PlayTarget& target);
// Every target a script could address now, one line each: "kind id at X,Y" and what is not ready.
std::vector<std::string> list();

// Why a player does not see the prop target: empty when it is shown, its centre is on screen and
// not covered by another opaque prop, the HUD or the open bar, and it is drawn above alpha 0.05.
std::string unseen(const PlayTarget& target);
// What the prop target shows a player: a label's text, the name of the state shown, an animation's
// frame, or with a field its "text", "state", "frame", "rotation" (degrees, 0 to 360) or "x" or "y"
// (from the content centre, as a stage definition places it); null with why set when no such prop
// is seen or it shows no such thing.
Json shown(const PlayTarget& target, std::string_view field, std::string& why);

// The visible centre of a hit area: of the points in area that lie on the screen and for which
// hit holds, the one nearest their centroid (the centroid itself when it is one of them).
template <class Hit>
std::optional<Point> visibleCentre(engine::display::Bounds area, const Hit& hit);
// The centroid of the points in area for which hit holds, on screen or not.
template <class Hit>
std::optional<Point> areaCentre(engine::display::Bounds area, const Hit& hit);
// The screen in content units.
engine::display::Bounds screen();

}  // namespace play_targets

template <class Hit>
std::optional<play_targets::Point> play_targets::visibleCentre(engine::display::Bounds area, const Hit& hit) {
    const auto s = screen();
    area = {std::max(area.xMin, s.xMin), std::max(area.yMin, s.yMin), std::min(area.xMax, s.xMax),
            std::min(area.yMax, s.yMax)};
    if (area.empty()) return std::nullopt;
    constexpr int kSteps = 32;
    std::vector<Point> hits;
    double sx = 0, sy = 0;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            // Half a step in from the edges, where rounding decides a hit either way.
            const double x = area.xMin + area.width() * (i + 0.5) / (kSteps + 1);
            const double y = area.yMin + area.height() * (j + 0.5) / (kSteps + 1);
            if (!hit(x, y)) continue;
            hits.push_back({x, y});
            sx += x;
            sy += y;
        }
    }
    if (hits.empty()) return std::nullopt;
    const Point c{sx / hits.size(), sy / hits.size()};
    if (hit(c.x, c.y)) return c;
    Point best = hits.front();
    double bestD = 1e300;
    for (const auto& p : hits) {
        const double d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

template <class Hit>
std::optional<play_targets::Point> play_targets::areaCentre(engine::display::Bounds area, const Hit& hit) {
    if (area.empty()) return std::nullopt;
    constexpr int kSteps = 32;
    double sx = 0, sy = 0;
    int n = 0;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const double x = area.xMin + area.width() * (i + 0.5) / (kSteps + 1);
            const double y = area.yMin + area.height() * (j + 0.5) / (kSteps + 1);
            if (!hit(x, y)) continue;
            sx += x;
            sy += y;
            ++n;
        }
    }
    if (n == 0) return std::nullopt;
    return Point{sx / n, sy / n};
}
