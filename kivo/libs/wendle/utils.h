#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/display/bounds.h"
#include "engine/files/files.h"
#include "engine/json.h"

// The splash kit's small helpers; no state.
namespace wendle::utils {

// The squared distance between two records with x and y; nothing when a point or a coordinate
// is missing.
std::optional<double> distanceBetweenVectorsSquared(const Json& a, const Json& b);
bool pointInCircle(double x, double y, double centreX, double centreY, double radius);
// Edges included.
bool pointInRectangle(double x, double y, const engine::display::Bounds& bounds);
// The whole text of the file (in the resources when no directory is given); nothing when it
// cannot be found, an empty text when it cannot be read.
std::optional<std::string> readInFile(std::string_view name,
                                      std::optional<engine::files::Base> base = std::nullopt);
// Into the documents directory; false when it could not be written.
bool writeOutFile(std::string_view name, std::string_view contents);

}  // namespace wendle::utils
