/*
 * Matches direction names exactly, case included, so "Up" ends as Down just as an unknown name
 * does.
 */
#include "engine/display/paint.h"

namespace engine::display {

Paint::Direction Paint::directionFromName(std::string_view name) {
    if (name == "up") return Direction::Up;
    if (name == "right") return Direction::Right;
    if (name == "left") return Direction::Left;
    return Direction::Down;
}

}  // namespace engine::display
