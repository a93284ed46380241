#include "engine/render/texture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "engine/render/image_io.h"

namespace engine::render {

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

std::optional<TextureCache::FileStamp> TextureCache::stampOf(const files::Path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<std::uintmax_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<std::uintmax_t>(st.st_ino)};
}

namespace {
bool isWithin(const files::Path& path, const files::Path& folder) {
    const auto p = path.lexically_normal(), f = folder.lexically_normal();
    auto [end, _] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return end == f.end() || (std::next(end) == f.end() && end->empty());
}
}  // namespace

std::shared_ptr<Texture> TextureCache::load(const files::Path& path) {
    std::string key = path.lexically_normal().string();
    std::optional<FileStamp> stamp = stampOf(path);
    if (auto it = _entries.find(key); it != _entries.end()) {
        // Gone since (packaged files stay): keep showing what was read.
        if (!stamp || *stamp == it->second.stamp) return it->second.texture;
        // Rewritten: objects made from now on show the new picture. One that does not decode
        // (its line printed) leaves the old picture until the file changes again.
        it->second.stamp = *stamp;
        if (auto fresh = loadImageFile(path)) it->second.texture = std::move(fresh);
        return it->second.texture;
    }
    // A file that failed once is retried (it may have been written since) but reported once.
    bool failedBefore = _failed.count(key) != 0;
    if (failedBefore && !files::exists(path)) return nullptr;
    auto t = loadImageFile(path);
    if (!t) {
        _failed[key] = true;
        return nullptr;
    }
    _failed.erase(key);
    // Packaged pictures do not change: the renderer's copy is enough, and the file can be read
    // again when the pixels are wanted.
    const auto& resources = files::directory(files::Base::Resource);
    if (!resources.empty() && isWithin(path, resources)) {
        t->setSource([path, w = t->width(), h = t->height()] {
            auto again = decodeImageFile(path);
            if (!again || again->width != w || again->height != h) return std::vector<std::uint8_t>{};
            return std::move(again->pixels);
        });
    }
    _entries[key] = Entry{t, stamp.value_or(FileStamp{})};
    return t;
}

bool TextureCache::contains(const files::Path& path) const {
    return _entries.count(path.lexically_normal().string()) != 0;
}

std::size_t TextureCache::purgeUnused() {
    std::size_t released = 0;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.texture.use_count() == 1) {
            it = _entries.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace engine::render
