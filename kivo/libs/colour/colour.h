#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace pockle {

// A colour: {r, g, b} or {r, g, b, a}, channels from 0 to 1.
using ColourList = std::vector<double>;
using Rgb = std::array<double, 3>;
using Rgba = std::array<double, 4>;

// Hex colour text, greyscale and sepia conversions, and an optional registry of named colours
// grouped by palettes.
class ColourLibrary {
  public:
    static ColourLibrary& instance();

    void init(const Json& options = Json::object());
    void destroy();

    // `register` is a C++ keyword, hence the longer name. Hex text goes through hexToRGB; text
    // that is not a colour registers nothing and gives false.
    bool registerColour(std::string_view name, std::string_view hex);
    bool registerColour(std::string_view name, ColourList colour);

    // The colour of that name, or of the name that the palette gives for this key; alpha 1 when
    // it has none.
    std::optional<Rgba> get(std::string_view name, std::string_view palette = {}) const;
    // The stored list itself: a change to it shows in the registry. Its alpha is set to 1 when it
    // has none. nullptr when there is no such colour.
    ColourList* getAsList(std::string_view name, std::string_view palette = {});

    const std::map<std::string, ColourList, std::less<>>& list() const { return _colours; }
    // The palette's map from key to colour name; empty for an unknown palette.
    std::map<std::string, std::string, std::less<>> list(std::string_view palette) const;

    std::string createPalette(std::string_view name);
    // false when there is no such palette.
    bool addToPalette(std::string_view palette, std::string_view key, std::string_view colourName);

    // Every "#" removed; the first six characters read as three hex pairs, over 255; a seventh and
    // eighth (alpha) are ignored. Fewer than six hex digits gives nothing.
    static std::optional<ColourList> hexToRGB(std::string_view hex);
    static std::optional<ColourList> hexToRGB(const char* hex) { return hexToRGB(std::string_view(hex)); }
    static std::optional<ColourList> hexToRGB(const std::string& hex) {
        return hexToRGB(std::string_view(hex));
    }
    // Anything that is not text gives nothing.
    static std::optional<ColourList> hexToRGB(const Json& hex);
    static Rgb rgbToGrayscale(double r, double g, double b);
    static Rgb rgbToSepia(double r, double g, double b);

    const Json& options() const { return _options; }

  private:
    const ColourList* find(std::string_view name, std::string_view palette) const;

    Json _options = Json::object();
    std::map<std::string, ColourList, std::less<>> _colours;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _palettes;
};

}  // namespace pockle
