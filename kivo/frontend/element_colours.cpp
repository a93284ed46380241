/*
 * Supplies the highlight colour from the front end's settings and converts colours for the
 * grayscale and sepia modes. primary() doesn't apply the mode itself; a caller wanting the colour
 * as drawn passes it through modeColour().
 */
#include "kivo/frontend/element_colours.h"

#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/colour/colour.h"

namespace frontend_colours {

engine::render::Rgba primary() {
    Json colours = ::kivo && ::kivo->frontend ? ::kivo->frontend->getColours() : Json::object();
    const Json& p = colours.value("primary", Json());
    // Components are used as given, on a 0 to 1 scale; a fourth is ignored and alpha is 1. A
    // missing or malformed entry gives the orange below.
    if (p.is_array() && p.size() >= 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), 1};
    return {1.0f, 163 / 255.0f, 1 / 255.0f, 1};
}

engine::render::Rgba modeColour(engine::render::Rgba c) {
    // Grayscale wins when both modes are on. Alpha is kept in either.
    if (settingOn("graphicsGrayscaleModeEnabled")) {
        auto g = pockle::ColourLibrary::rgbToGrayscale(c.r, c.g, c.b);
        return {static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2]), c.a};
    }
    if (settingOn("graphicsSepiaModeEnabled")) {
        auto s = pockle::ColourLibrary::rgbToSepia(c.r, c.g, c.b);
        return {static_cast<float>(s[0]), static_cast<float>(s[1]), static_cast<float>(s[2]), c.a};
    }
    return c;
}

}  // namespace frontend_colours
