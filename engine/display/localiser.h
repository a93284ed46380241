#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/files/files.h"

namespace engine::display {

// The one hook through which a layer above rewrites what the display makes: every Text is created
// with `text` applied to its text, and every image file (Image::fromFile, both forms) is opened
// from the path `image` gives. An empty function leaves its part unchanged; the engine sets none.
struct Localiser {
    std::function<std::string(std::string_view text)> text;
    std::function<files::Path(const files::Path& path)> image;
};

// Replaces the hook for every later Text and image; objects already made keep what they got.
void setLocaliser(Localiser localiser);
const Localiser& localiser();

}  // namespace engine::display
