#include "engine/render/texture_cache.h"

#include <sys/stat.h>

#include <functional>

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
bool fits(const std::optional<DecodedImage>& image, const Texture& texture) {
    return image && image->width == texture.width() && image->height == texture.height();
}
// The pixels of a packaged file read again; none when it no longer gives that size.
std::function<std::vector<std::uint8_t>()> rereader(const files::Path& path, int width, int height) {
    return [path, width, height] {
        auto again = decodeImageFile(path);
        if (!again || again->width != width || again->height != height) return std::vector<std::uint8_t>{};
        return std::move(again->pixels);
    };
}
}  // namespace

TextureCache::Batch::Batch() {
    prepareImageDecoding();
    ++TextureCache::instance()._batches;
}

TextureCache::Batch::~Batch() {
    auto& cache = TextureCache::instance();
    if (--cache._batches == 0) cache.finishPending();
}

void TextureCache::finishPending() {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        auto decoded = p.decoded.get();
        // Read again here when it failed, for its one line if it still fails; what shows then
        // keeps the file's size, transparent.
        if (!fits(decoded, *p.texture)) decoded = decodeImageFile(p.path);
        if (fits(decoded, *p.texture)) {
            p.texture->providePixels(std::move(decoded->pixels));
            continue;
        }
        _failed[p.path.lexically_normal().string()] = true;
        p.texture->providePixels(std::vector<std::uint8_t>(
            static_cast<std::size_t>(p.texture->width()) * p.texture->height() * 4, 0));
    }
}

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
    const auto& resources = files::directory(files::Base::Resource);
    const bool packaged = !resources.empty() && files::isWithin(path, resources);
    // A packaged PNG is decoded when its pixels are first wanted, or side by side with the
    // others of a batch; its header gives its size now.
    if (packaged && !failedBefore) {
        // A small picture decodes faster than a thread starts.
        constexpr int kWorthAThread = 128 * 128;
        auto size = pngSize(path);
        if (size && _batches > 0 && size->first * size->second < kWorthAThread) size.reset();
        if (size) {
            auto t =
                Texture::fromSource(size->first, size->second, rereader(path, size->first, size->second));
            if (_batches > 0)
                _pending.push_back(Pending{path, t, std::async(std::launch::async, [path] {
                                               return decodeImageFile(path, false);
                                           })});
            _entries[key] = Entry{t, stamp.value_or(FileStamp{})};
            return t;
        }
    }
    auto t = loadImageFile(path);
    if (!t) {
        _failed[key] = true;
        return nullptr;
    }
    _failed.erase(key);
    // Packaged pictures do not change: the renderer's copy is enough, and the file can be read
    // again when the pixels are wanted.
    if (packaged) t->setSource(rereader(path, t->width(), t->height()));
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
