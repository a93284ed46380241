#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/files/files.h"
#include "engine/render/texture.h"

namespace engine::render {

// Decoded images keyed by their file path, so every object showing the same file shares one
// texture (and the renderer one upload).
class TextureCache {
  public:
    static TextureCache& instance();

    // nullptr (with one printed line the first time) for a missing or undecodable file.
    std::shared_ptr<Texture> load(const files::Path& path);
    bool contains(const files::Path& path) const;
    // Drops every entry no display object still uses.
    void purgeUnused();
    void clear() {
        _entries.clear();
        _failed.clear();
    }
    std::size_t size() const { return _entries.size(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> _entries;
    std::unordered_map<std::string, bool> _failed;
};

}  // namespace engine::render
