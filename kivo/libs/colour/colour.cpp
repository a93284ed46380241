/*
 * Keeps named colours in one map and palettes in another, and converts colour values. A palette
 * maps its keys to colour names, not to colours, so find goes through the name each time and a
 * colour registered again shows under every key that names it. get copies the channels out and
 * fills in an alpha; getAsList hands out the stored list, which stays in place while
 * registerColour assigns new channels into it. init and destroy empty both maps, which ends the
 * life of lists handed out before.
 */
#include "kivo/libs/colour/colour.h"

#include <algorithm>

namespace pockle {
namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which hexToRGB takes as a failure.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

ColourLibrary& ColourLibrary::instance() {
    static ColourLibrary library;
    return library;
}

void ColourLibrary::init(const Json& options) {
    _options = options.is_object() ? options : Json::object();
    _colours.clear();
    _palettes.clear();
}

void ColourLibrary::destroy() {
    _colours.clear();
    _palettes.clear();
}

bool ColourLibrary::registerColour(std::string_view name, std::string_view hex) {
    auto colour = hexToRGB(hex);
    if (!colour) return false;
    return registerColour(name, std::move(*colour));
}

bool ColourLibrary::registerColour(std::string_view name, ColourList colour) {
    // get reads the first three channels without a check, so a shorter list must not get in.
    if (colour.size() < 3) return false;
    auto it = _colours.find(name);
    // Assign in place, so lists handed out by getAsList stay valid.
    if (it != _colours.end())
        it->second = std::move(colour);
    else
        _colours.emplace(std::string(name), std::move(colour));
    return true;
}

const ColourList* ColourLibrary::find(std::string_view name, std::string_view palette) const {
    std::string_view colourName = name;
    if (!palette.empty()) {
        auto p = _palettes.find(palette);
        if (p == _palettes.end()) return nullptr;
        auto k = p->second.find(name);
        if (k == p->second.end()) return nullptr;
        // The entry may name a colour that is not registered yet; the lookup below then gives
        // nullptr.
        colourName = k->second;
    }
    auto it = _colours.find(colourName);
    return it == _colours.end() ? nullptr : &it->second;
}

std::optional<Rgba> ColourLibrary::get(std::string_view name, std::string_view palette) const {
    const ColourList* c = find(name, palette);
    if (!c) return std::nullopt;
    return Rgba{(*c)[0], (*c)[1], (*c)[2], c->size() > 3 ? (*c)[3] : 1.0};
}

ColourList* ColourLibrary::getAsList(std::string_view name, std::string_view palette) {
    auto* c = const_cast<ColourList*>(find(name, palette));
    if (!c) return nullptr;
    // Growing the list may move its channels in memory, so pointers to single channels do not
    // outlast this call.
    if (c->size() < 4) c->push_back(1.0);
    return c;
}

std::map<std::string, std::string, std::less<>> ColourLibrary::list(std::string_view palette) const {
    auto p = _palettes.find(palette);
    if (p == _palettes.end()) return {};
    return p->second;
}

std::string ColourLibrary::createPalette(std::string_view name) {
    // An existing palette of that name is emptied.
    _palettes[std::string(name)].clear();
    return std::string(name);
}

bool ColourLibrary::addToPalette(std::string_view palette, std::string_view key,
                                 std::string_view colourName) {
    auto p = _palettes.find(palette);
    if (p == _palettes.end()) return false;
    p->second[std::string(key)] = std::string(colourName);
    return true;
}

std::optional<ColourList> ColourLibrary::hexToRGB(std::string_view hex) {
    std::string digits;
    digits.reserve(hex.size());
    for (char c : hex)
        if (c != '#') digits += c;
    if (digits.size() < 6) return std::nullopt;
    ColourList out;
    for (int i = 0; i < 3; ++i) {
        int hi = hexDigit(digits[i * 2]);
        int lo = hexDigit(digits[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "#FF8000" the pairs are 255, 128 and 0, giving 1, about 0.502 and 0.
        out.push_back((hi * 16 + lo) / 255.0);
    }
    return out;
}

std::optional<ColourList> ColourLibrary::hexToRGB(const Json& hex) {
    if (!hex.is_string()) return std::nullopt;
    return hexToRGB(hex.get_ref<const std::string&>());
}

Rgb ColourLibrary::rgbToGrayscale(double r, double g, double b) {
    double m = (r + g + b) / 3.0;
    return {m, m, m};
}

Rgb ColourLibrary::rgbToSepia(double r, double g, double b) {
    // White adds up to 1.351 in red, hence the cap at 1; its blue comes to 0.937.
    return {std::min(1.0, 0.393 * r + 0.769 * g + 0.189 * b),
            std::min(1.0, 0.349 * r + 0.686 * g + 0.168 * b),
            std::min(1.0, 0.272 * r + 0.534 * g + 0.131 * b)};
}

}  // namespace pockle
