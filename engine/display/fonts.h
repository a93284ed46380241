#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/files/files.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::display {

// Font files by alias, and open fonts by file and pixel size.
class Fonts {
  public:
    static Fonts& instance();

    static files::Path defaultFont();      // DejaVu Sans
    static files::Path defaultBoldFont();  // DejaVu Sans Bold

    void registerAlias(std::string_view alias, const files::Path& file);
    // Tests: no aliases, and every missing or unopenable font reported afresh.
    void resetForTesting();
    // An alias, a file (relative to the resources, or absolute), "" or "native.systemFont" (the
    // default) or "native.systemFontBold". A missing file prints one line (once per name) and
    // gives the default font.
    files::Path resolve(std::string_view nameOrPath);
    // nullptr (one line per file) when the file cannot be opened.
    TTF_Font* open(const files::Path& file, int pixelSize);
    // The file, or the default font in its place when the file cannot be opened; nullptr only
    // when neither opens.
    TTF_Font* openOrDefault(const files::Path& file, int pixelSize);
    // Closes every open font and stops the font renderer this class started; fonts open again on
    // the next use. The engine calls it when it shuts down.
    void closeAll();
    std::size_t openCount() const { return _open.size(); }

  private:
    Fonts() = default;
    std::map<std::string, files::Path, std::less<>> _aliases;
    std::map<std::string, bool, std::less<>> _reported;
    std::map<std::pair<std::string, int>, TTF_Font*> _open;
    std::map<std::string, bool, std::less<>> _unopenable;
    bool _startedRenderer = false;
};

}  // namespace engine::display
