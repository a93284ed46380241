/*
 * Offers stateless helpers that measure and test points and read or write whole text files.
 * Failures are reported through the return value, as an empty optional or false.
 */
#include "kivo/libs/wendle/utils.h"

namespace wendle::utils {

namespace {

std::optional<double> coordinate(const Json& point, const char* key) {
    // Looking up a key needs an object, so other kinds of value count as a missing coordinate.
    if (!point.is_object()) return std::nullopt;
    auto it = point.find(key);
    if (it == point.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

}  // namespace

std::optional<double> distanceBetweenVectorsSquared(const Json& a, const Json& b) {
    auto ax = coordinate(a, "x"), ay = coordinate(a, "y");
    auto bx = coordinate(b, "x"), by = coordinate(b, "y");
    if (!ax || !ay || !bx || !by) return std::nullopt;
    // Compare the result with a squared limit: from (0, 0) to (3, 4) it is 25, not 5.
    const double dx = *bx - *ax, dy = *by - *ay;
    return dx * dx + dy * dy;
}

bool pointInCircle(double x, double y, double centreX, double centreY, double radius) {
    const double dx = x - centreX, dy = y - centreY;
    // Squaring both sides avoids a root, and the rim counts as inside.
    return dx * dx + dy * dy <= radius * radius;
}

bool pointInRectangle(double x, double y, const engine::display::Bounds& bounds) {
    if (bounds.empty()) return false;
    return bounds.xMin <= x && x <= bounds.xMax && bounds.yMin <= y && y <= bounds.yMax;
}

std::optional<std::string> readInFile(std::string_view name, std::optional<engine::files::Base> base) {
    auto path = engine::files::pathFor(name, base.value_or(engine::files::Base::Resource));
    // Tested apart from the read, so a missing file and an unreadable one give different results.
    if (!path || !engine::files::exists(*path)) return std::nullopt;
    auto text = engine::files::readTextIfExists(*path);
    return text ? *text : std::string();
}

bool writeOutFile(std::string_view name, std::string_view contents) {
    auto path = engine::files::pathFor(name, engine::files::Base::Documents);
    // The path is tested first because an empty optional must not be dereferenced.
    return path && engine::files::writeAtomic(*path, contents);
}

}  // namespace wendle::utils
