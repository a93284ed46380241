/*
 * Turns font names into files and files into open SDL_ttf fonts, cached in one shared instance.
 * Text code first calls resolve for a path, then open or openOrDefault for a handle at a pixel
 * size. Failures are remembered so that each is reported once instead of at every layout.
 */
#include "engine/display/fonts.h"

#include <SDL2/SDL_ttf.h>

#include "engine/display/display.h"
#include "engine/log.h"

namespace engine::display {

Fonts& Fonts::instance() {
    static Fonts f;
    return f;
}

files::Path Fonts::defaultFont() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
files::Path Fonts::defaultBoldFont() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// Open fonts and the renderer flag are left alone, so handles already given out stay valid.
void Fonts::resetForTesting() {
    _aliases.clear();
    _reported.clear();
    _unopenable.clear();
}

void Fonts::registerAlias(std::string_view alias, const files::Path& file) {
    _aliases[std::string(alias)] = file;
}

files::Path Fonts::resolve(std::string_view name) {
    // The built-in names are tested first, so an alias registered under one of them has no effect.
    if (name.empty() || name == "native.systemFont") return defaultFont();
    if (name == "native.systemFontBold") return defaultBoldFont();
    files::Path candidate;
    if (auto it = _aliases.find(name); it != _aliases.end())
        candidate = it->second;
    else
        candidate = files::Path(std::string(name));
    std::optional<files::Path> resolved;
    if (candidate.is_absolute()) {
        // A relative path containing ".." anywhere, even inside a file name, stays unresolved and
        // ends at the default font. Alias targets go through the same test.
        resolved = candidate;
    } else if (candidate.string().find("..") == std::string::npos) {
        resolved = files::directory(files::Base::Resource) / candidate;
    }
    if (resolved && files::exists(*resolved)) return *resolved;
    if (!_reported.count(name)) {
        _reported[std::string(name)] = true;
        print("File error: font " + std::string(name) + " not found, using the default font");
    }
    return defaultFont();
}

TTF_Font* Fonts::open(const files::Path& file, int pixelSize) {
    auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    // Only a start made here sets the flag, so closeAll leaves a renderer started elsewhere
    // running.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            print(std::string("Display error: the font renderer did not start: ") + TTF_GetError());
            return nullptr;
        }
        _startedRenderer = true;
    }
    // A file that failed is not retried at every size and layout (the line would repeat).
    if (_unopenable.count(file.string())) return nullptr;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        _unopenable[file.string()] = true;
        print("File error: cannot open font " + file.string() + ": " + TTF_GetError());
        return nullptr;
    }
    // The cache owns the handle: callers must not close it, and closeAll invalidates it. Each size
    // of a file is a separate entry.
    _open[key] = f;
    return f;
}

TTF_Font* Fonts::openOrDefault(const files::Path& file, int pixelSize) {
    if (TTF_Font* f = open(file, pixelSize)) return f;
    if (file == defaultFont()) return nullptr;
    return open(defaultFont(), pixelSize);
}

void Fonts::closeAll() {
    // Fonts must be closed while the library is still running, hence before TTF_Quit.
    for (auto& [key, font] : _open) TTF_CloseFont(font);
    _open.clear();
    if (_startedRenderer && TTF_WasInit()) TTF_Quit();
    _startedRenderer = false;
}

}  // namespace engine::display
