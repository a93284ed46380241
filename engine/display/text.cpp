/*
 * Turns a string into one alpha texture with SDL_ttf and leaves the drawing to Rect, which shows
 * it as the image of its fill. The options are the source of truth: the setters change them and
 * then run layout(), which rebuilds lines, texture and size from scratch. Layout measures and
 * rasterises in pixels at the display's scale and converts the final size back to display units,
 * so emit() lays the text out again when that scale has changed.
 */
#include "engine/display/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/display/display.h"
#include "engine/display/fonts.h"
#include "engine/display/localiser.h"

namespace engine::display {

namespace {
// Never below 1: at a content scale of 0.5 the text is still rasterised at its full size.
double rasterScale() {
    return std::max(1.0, Display::current().contentScale());
}

// The width is in raster pixels, so compare it only with limits already multiplied by the scale.
// Empty text and a failed measurement both give 0, which counts as fitting.
int measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits a word wider than the line into pieces that fit (at UTF-8 character boundaries).
std::vector<std::string> breakWord(TTF_Font* font, const std::string& word, double limit) {
    std::vector<std::string> out;
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t len = 1;
        unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte gives the character's length: 0xC3 starts a two-byte one, so both bytes
        // stay in the same piece. A stray continuation byte is taken alone.
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        std::string ch = word.substr(i, len);
        // A character wider than the limit still gets a piece of its own, as an empty piece is
        // never pushed.
        if (!piece.empty() && measure(font, piece + ch) > limit) {
            out.push_back(piece);
            piece.clear();
        }
        piece += ch;
        i += len;
    }
    if (!piece.empty()) out.push_back(piece);
    return out;
}
}  // namespace

Text::Text(Options options) : Rect(0, 0), _options(std::move(options)) {
    // Translated before layout so that wrapping measures the final words. Only construction does
    // this; setText() stores its text as given.
    if (const auto& translate = localiser().text) _options.text = translate(_options.text);
    setFill(Paint::image(nullptr));
    layout();
}

Text::Text(std::string_view text, std::string_view font, double fontSize, double width, double height,
           std::string_view align)
    : Text([&] {
          // Delegating to the Options constructor gives this form the same translation and single
          // layout.
          Options o;
          o.text = std::string(text);
          o.font = std::string(font);
          o.fontSize = fontSize;
          o.width = width;
          o.height = height;
          o.align = std::string(align);
          return o;
      }()) {}

void Text::setText(std::string_view text) {
    if (text == _options.text) return;
    _options.text = std::string(text);
    layout();
}

void Text::setFontSize(double size) {
    _options.fontSize = std::max(1.0, size);
    layout();
}

void Text::setFont(std::string_view font) {
    _options.font = std::string(font);
    layout();
}

// The value is not checked: layout() treats everything except "center" and "right" as left.
void Text::setAlign(std::string_view align) {
    _options.align = std::string(align);
    layout();
}

void Text::layout() {
    double scale = rasterScale();
    // Recorded before the early return below, so a missing font does not make emit() repeat the
    // layout every frame.
    _layoutScale = scale;
    _lines.clear();
    files::Path file = Fonts::instance().resolve(_options.font);
    int px = std::max(1, static_cast<int>(std::lround(_options.fontSize * scale)));
    TTF_Font* font = Fonts::instance().openOrDefault(file, px);
    double boxW = _options.width > 0 ? _options.width : 0;
    double boxH = _options.height > 0 ? _options.height : 0;
    // Without a font the box keeps its given size, or one font size in height, and shows a
    // transparent pixel; _lines stays empty.
    if (!font) {
        setSize(boxW, boxH > 0 ? boxH : _options.fontSize);
        Paint p = fill();
        p.texture = render::Texture::fromPixels(1, 1, {0, 0, 0, 0});
        setFill(p);
        return;
    }
    // With no width the limit is infinite, so only newlines break lines.
    double limit = boxW > 0 ? boxW * scale : std::numeric_limits<double>::infinity();
    std::size_t start = 0;
    const std::string& text = _options.text;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        std::size_t i = 0;
        bool any = false;
        // The <= lets an empty paragraph, or the empty word after a trailing space, take one turn;
        // i becomes size + 1 after the last word to end the loop.
        while (i <= para.size()) {
            std::size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            i = sp == std::string::npos ? para.size() + 1 : sp + 1;
            // `any` tells "no word yet" from "an empty word so far", which keeps leading spaces: "
            // a" gives first "" and then " a".
            std::string candidate = line.empty() && !any ? word : line + " " + word;
            if (measure(font, candidate) <= limit) {
                line = candidate;
                any = true;
                continue;
            }
            if (any) _lines.push_back(line);
            // All pieces but the last become full lines. The last stays open so that the next word
            // can still join it.
            if (measure(font, word) > limit) {
                auto pieces = breakWord(font, word, limit);
                for (std::size_t k = 0; k + 1 < pieces.size(); ++k) _lines.push_back(pieces[k]);
                line = pieces.empty() ? "" : pieces.back();
            } else {
                line = word;
            }
            any = true;
        }
        // Pushed even when empty, so a blank line keeps its height and "a\n" gives two lines.
        _lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    int skip = std::max(1, TTF_FontLineSkip(font));
    int widest = 1;
    for (const auto& l : _lines) widest = std::max(widest, measure(font, l));
    // Rounded up so the texture covers the box: 33.3 units at scale 1.5 are 49.95 pixels, so 50.
    // The minimum of 1 keeps the texture valid for empty text.
    int bw = boxW > 0 ? std::max(1, static_cast<int>(std::ceil(boxW * scale))) : widest;
    int bh = boxH > 0 ? std::max(1, static_cast<int>(std::ceil(boxH * scale)))
                      : std::max(1, skip * static_cast<int>(_lines.size()));
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(bw) * bh, 0);
    for (std::size_t li = 0; li < _lines.size(); ++li) {
        if (_lines[li].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, _lines[li].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // A fixed format guarantees that alpha is the top byte of each 32-bit pixel, as the shift
        // by 24 below expects.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) continue;
        // Can go negative when a line is wider than the box; the tx and ty tests below clip
        // whatever falls outside the buffer.
        int ox = 0;
        if (_options.align == "center")
            ox = (bw - c->w) / 2;
        else if (_options.align == "right")
            ox = bw - c->w;
        int oy = static_cast<int>(li) * skip;
        SDL_LockSurface(c);
        for (int y = 0; y < c->h; ++y) {
            int ty = oy + y;
            if (ty < 0 || ty >= bh) continue;
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(c->pixels) + static_cast<std::size_t>(y) * c->pitch);
            for (int x = 0; x < c->w; ++x) {
                int tx = ox + x;
                if (tx < 0 || tx >= bw) continue;
                std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
                if (!a) continue;
                // Glyph surfaces may be taller than the line skip and overlap the next line, so
                // the stronger alpha wins instead of the later one.
                std::uint8_t& p = alpha[static_cast<std::size_t>(ty) * bw + tx];
                p = std::max(p, a);  // white, so its alpha is all of it
            }
        }
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
    }
    // Starting from the current fill keeps its other settings, such as the colour.
    Paint p = fill();
    p.texture = render::Texture::fromWhiteAlpha(bw, bh, std::move(alpha));
    setFill(p);
    // A given width or height is kept exactly, not as rounded pixels; otherwise 45 pixels at scale
    // 1.5 become 30 units.
    setSize(boxW > 0 ? boxW : bw / scale, boxH > 0 ? boxH : bh / scale);
}

void Text::emit(FrameBuilder& builder, const render::Affine& toTarget, float alpha) {
    if (rasterScale() != _layoutScale) layout();
    Rect::emit(builder, toTarget, alpha);
}

void Text::collectPropertyNames(std::vector<std::string>& out) const {
    Rect::collectPropertyNames(out);
    for (const char* n : {"text", "size", "fontSize", "align"}) out.emplace_back(n);
}

Json Text::getProperty(std::string_view name) const {
    if (name == "text") return _options.text;
    if (name == "size" || name == "fontSize") return _options.fontSize;
    if (name == "align") return _options.align;
    return Rect::getProperty(name);
}

// A value of the wrong type returns false and changes nothing.
bool Text::setProperty(std::string_view name, const Json& value) {
    if (name == "text") {
        // Numbers are accepted as their JSON text, so 42 shows as "42".
        if (value.is_string())
            setText(value.get<std::string>());
        else if (value.is_number())
            setText(value.dump());
        else
            return false;
        return true;
    }
    if (name == "size" || name == "fontSize") {
        if (!value.is_number()) return false;
        setFontSize(value.get<double>());
        return true;
    }
    if (name == "align") {
        if (!value.is_string()) return false;
        setAlign(value.get<std::string>());
        return true;
    }
    // These set the wrapping box, not just the Rect's size, which the next layout would overwrite.
    // Zero or less returns that side to automatic sizing.
    if (name == "width" || name == "height") {
        if (!value.is_number()) return false;
        (name == "width" ? _options.width : _options.height) = std::max(0.0, value.get<double>());
        layout();
        return true;
    }
    return Rect::setProperty(name, value);
}

}  // namespace engine::display
