#include "engine/render/texture_cache.h"

#include "engine/render/image_io.h"

namespace engine::render {

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

std::shared_ptr<Texture> TextureCache::load(const files::Path& path) {
    std::string key = path.lexically_normal().string();
    if (auto it = _entries.find(key); it != _entries.end()) return it->second;
    // A file that failed once is retried (it may have been written since) but reported once.
    bool failedBefore = _failed.count(key) != 0;
    if (failedBefore && !files::exists(path)) return nullptr;
    auto t = loadImageFile(path);
    if (!t) {
        _failed[key] = true;
        return nullptr;
    }
    _failed.erase(key);
    _entries[key] = t;
    return t;
}

bool TextureCache::contains(const files::Path& path) const {
    return _entries.count(path.lexically_normal().string()) != 0;
}

void TextureCache::purgeUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.use_count() == 1)
            it = _entries.erase(it);
        else
            ++it;
    }
}

}  // namespace engine::render
